// The environment facts with the host's settable stand-ins: names, the run
// mode test, the Windows family and the errors.

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/host_privacy.h"
#include "platform/winfacts.h"
#include "privacy/core/CEnvironment.h"
#include "privacy/core/modClean.h"
#include "support/scratch.h"

using namespace platform;

// CEnvironment takes no host argument, so the test steers it through the objects that host:: hands
// out by reference. What is set on them outlives the test, which is why tests here put values back
// before they end.
TEST(CEnvironmentHost, NamesPathAndRunMode) {
  auto& env = host::fakeEnvironment();
  host::fakeSystem().setEnvironment(L"PATH", L"C:\\WINDOWS;C:\\WINDOWS\\system32");
  CEnvironment facts;
  EXPECT_EQ(facts.ComputerName(), L"HOSTPC");
  EXPECT_EQ(facts.UserName(), L"tester");
  EXPECT_EQ(facts.Path(), L"C:\\WINDOWS;C:\\WINDOWS\\system32");
  EXPECT_EQ(facts.WindowsDirectory(), L"C:\\WINDOWS");
  EXPECT_EQ(facts.TempDirectory(), L"C:\\Users\\tester\\AppData\\Local\\Temp\\");

  // The mode is 2 when the module's file name, put in upper case, equals the given name as it
  // stands: PRIVSCRUB.EXE matches privscrub.exe on disk, but a lower-case argument does not and
  // gives 1. The whole file name must agree, so xprivscrub.exe also gives 1. Without a module path
  // the answer is 3.
  struct Case {
    std::optional<std::wstring> module;
    const wchar_t* name;
    int mode;
  } cases[] = {
      {L"C:\\Program Files\\Zentravio\\privscrub.exe", L"PRIVSCRUB.EXE", 2},
      {L"C:\\Program Files\\Zentravio\\privscrub.exe", L"privscrub.exe", 1},
      {L"C:\\Program Files\\Zentravio\\privscrub.exe", L"WEBSCRUB.EXE", 1},
      {L"C:\\Program Files\\Zentravio\\xprivscrub.exe", L"PRIVSCRUB.EXE", 1},
      {std::nullopt, L"PRIVSCRUB.EXE", 3},
  };
  // One CEnvironment serves all cases while the module changes under it, so VbAppRunMode has to
  // ask for the module on each call and not keep an earlier answer.
  for (auto& c : cases) {
    env.module = c.module;
    EXPECT_EQ(facts.VbAppRunMode(c.name), c.mode);
  }
  // The last case left the module unset; later tests get a path again.
  env.module = L"C:\\Program Files\\Zentravio\\privscrub.exe";
}

TEST(CEnvironmentHost, WindowsFamilies) {
  // The platform id decides before the version numbers: platform 3 raises even with major 5, which
  // is a known family under kPlatformNt. Within kPlatformWin9x the minor number separates 4.0 from
  // 4.10 and 4.90.
  struct Case {
    std::uint32_t platformId, major, minor;
    const wchar_t* name;  // nullptr: raises
    std::uint32_t error;
  } cases[] = {
      {kPlatformNt, 5, 1, L"Sistema basado en XP / NT", 0},
      {kPlatformNt, 5, 2, L"Sistema basado en XP / NT", 0},
      {kPlatformWin9x, 4, 10, L"Sistema 98 / WinMe System", 0},
      {kPlatformWin9x, 4, 90, L"Sistema 98 / WinMe System", 0},
      {kPlatformWin9x, 4, 0, L"Windows 95", 0},
      {3, 5, 0, nullptr, CEnvironment::kErrUnknownSystem},
  };
  CEnvironment facts;
  for (auto& c : cases) {
    WindowsVersion v;
    v.queried = true;
    v.platformId = c.platformId;
    v.major = c.major;
    v.minor = c.minor;
    setWindowsFacts(v, std::nullopt);
    if (c.name) {
      EXPECT_EQ(facts.Osname(), c.name);
    } else {
      try {
        facts.Osname();
        // Reached only if Osname returns; without it a call that raises nothing would pass
        // unnoticed. A plain EXPECT_THROW could not look at the number and the text.
        ADD_FAILURE() << "no error raised";
      } catch (const CEnvironmentError& e) {
        EXPECT_EQ(e.number, c.error);
        EXPECT_EQ(e.description, L"Sistema operativo desconocido");
      }
    }
  }
  // A version in which no field was filled in has to raise too, not fall into one of the families.
  setWindowsFacts(WindowsVersion{}, std::nullopt);
  EXPECT_THROW(facts.Osname(), CEnvironmentError);
  setWindowsFacts(std::nullopt, std::nullopt);
}

TEST(CEnvironmentHost, ErrorsCarryTheProgramsName) {
  auto& env = host::fakeEnvironment();
  // An empty optional plays a host that cannot tell its computer name.
  env.computer.reset();
  try {
    CEnvironment().ComputerName();
    ADD_FAILURE() << "no error raised";
  } catch (const CEnvironmentError& e) {
    EXPECT_EQ(e.number, CEnvironment::kErrComponent);
    EXPECT_EQ(e.source, L"privscrub.CEnvironment");
    EXPECT_EQ(e.description, L"Fallo en componente CEnvironment");
  }
  // NamesPathAndRunMode expects this name, so it must be back whatever order the tests run in.
  env.computer = L"HOSTPC";
  // An equals sign separates name from value in an environment block, so a name containing one has
  // to be refused.
  EXPECT_THROW(CEnvironment().SetEnvironmentVariable(L"A=B", L"x"), CEnvironmentError);
}

// Recent documents and the recycle bin count as cleaned only when what they
// remove is gone, whatever the shell answered.
TEST(CleanItemsHost, CleanedOnlyWhenWhatTheyRemoveIsGone) {
  auto& extras = host::recordingShellExtras();
  testing_support::ScratchFolder recent(L"recent");
  host::fakeSystem().setFolder(Folder::Recent, recent.path());
  EXPECT_TRUE(modClean::CleanRecentDocuments().ok()) << "an empty list";
  // Both files stay on disk, yet the message below counts 1: the shortcut is a listed document,
  // desktop.ini is not.
  recent.touch(L"letter.doc.lnk", "shortcut");
  recent.touch(L"desktop.ini", "not a document");
  auto outcome = modClean::CleanRecentDocuments();
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0], L"1 recent document(s) are still listed in " + recent.path());
  // The scratch folder ends with this test, so the fake system must stop naming its path.
  host::fakeSystem().setFolder(Folder::Recent, L"");

  extras.binItems = 3;
  EXPECT_TRUE(modClean::EmptyRecycleBin(0).ok());
  EXPECT_EQ(extras.binItems, 0u);
  extras.binItems = 3;
  // The bin now keeps its 3 items through the emptying, so the failure can come only from counting
  // again afterwards.
  extras.binKeepsItems = true;
  outcome = modClean::EmptyRecycleBin(0);
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0], L"The recycle bin still holds 3 item(s)");
  extras.binItems = std::nullopt;  // a system that cannot say: the empty's answer counts
  EXPECT_TRUE(modClean::EmptyRecycleBin(0).ok());
  extras.binKeepsItems = false;
  extras.binItems = 0;
}

// The shell does not redraw the bin's desktop icon by itself, so emptying it
// asks for that, also when emptying failed part-way.
TEST(EmptyRecycleBinHost, EmptiesAndRefreshesTheIcon) {
  auto& shell = host::recordingShellExtras();
  for (bool emptied : {true, false}) {
    shell.succeed = emptied;
    // The counters run on across tests and passes, so each pass compares with the values it found.
    int before = shell.recycleBinEmptied, iconBefore = shell.recycleBinIconRefreshed;
    auto outcome = modClean::EmptyRecycleBin(0);
    EXPECT_EQ(shell.recycleBinEmptied, before + 1);
    EXPECT_EQ(shell.recycleBinIconRefreshed, iconBefore + 1) << "emptied " << emptied;
    EXPECT_EQ(outcome.ok(), emptied);
  }
  shell.succeed = true;
}
