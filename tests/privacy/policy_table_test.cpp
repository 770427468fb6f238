// tweaker's policy table row by row, the states read from and written to
// the registry, the text fields and the uptime.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/regfile.h"
#include "platform/registry.h"
#include "platform/files.h"
#include "privacy/core/PolicyApply.h"
#include "privacy/core/PolicyTable.h"
#include "privacy/core/modRegistryS.h"
#include "support/scratch.h"

using namespace platform;
using namespace PolicyTable;

namespace {
// Cuts each wide character to one byte. That is enough for the ASCII value names and texts it puts
// into failure messages; it is no real conversion.
std::string narrow(std::wstring_view w) { return std::string(w.begin(), w.end()); }

// Answers with type 0xFFFF when the key or the value cannot be read, so a test can check for
// absence by the type alone. The data means nothing in that case.
RegValueData valueAt(RegHandle root, std::wstring_view key, std::wstring_view name) {
  RegKey k;
  RegValueData v;
  v.type = 0xFFFF;
  // The marker is set again after a failed query, so that whatever the query left in v is not
  // taken for a stored type.
  if (registry().openKey(root, key, RegAccess::Read, *k.put()) == kErrorSuccess)
    if (registry().queryValue(k.get(), name, v) != kErrorSuccess) v.type = 0xFFFF;
  return v;
}

// Deletes whole trees of the current user, so everything below these keys goes, not just the
// values in kPolicies. Tests call it first, to start without stored states, and last, to leave
// none behind. Results are ignored because a key that does not exist is fine.
void removePolicyKeys() {
  deleteTree(kHkeyCurrentUser, L"Software\\Policies\\Microsoft\\Windows\\Network Connections");
  deleteTree(kHkeyCurrentUser, L"Software\\Policies\\Microsoft\\Windows\\System");
  deleteTree(kHkeyCurrentUser, L"Software\\Policies\\Microsoft\\Windows NT\\Printers\\Wizard");
  deleteTree(kHkeyCurrentUser, L"Software\\Policies\\Microsoft\\Internet Explorer");
  // Names the four subkeys one by one; the Policies key above them and its other children stay.
  for (auto k : {L"Explorer", L"System", L"Network", L"Uninstall"})
    deleteTree(kHkeyCurrentUser, std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\") + k);
}
}  // namespace

TEST(PolicyTable, EveryRowItsKeyValueAndEntry) {
  // Key letters as the table of policies gives them.
  const std::map<wchar_t, std::wstring_view> keys{{L'E', kExplorer}, {L'S', kSystem},         {L'N', kNetwork},
                                                  {L'U', kUninstall}, {L'C', kConnections},   {L'W', kWindowsSystem},
                                                  {L'P', kPrinters},  {L'I', kIEControlPanel}, {L'R', kIERestrictions},
                                                  {L'D', kIEInfodelivery}};
  // The rows stand in the order of kPolicies and are compared index by index, so a policy inserted
  // in the middle needs its row at the same place here.
  struct Row {
    const wchar_t* value;
    wchar_t key;
    int entry;
  } rows[] = {
      {L"NoDesktop", L'E', 208}, {L"NoRun", L'E', 209}, {L"NoFind", L'E', 210}, {L"NoRecentDocsHistory", L'E', 211},
      {L"NoSetTaskbar", L'E', 212}, {L"NoWindowsUpdate", L'E', 213}, {L"NoUserNameInStartMenu", L'E', 214},
      {L"NoSMConfigurePrograms", L'E', 215}, {L"NoNetHood", L'E', 216}, {L"NoEntireNetwork", L'N', 217},
      {L"NoWorkgroupContents", L'N', 218}, {L"NoNetworkConnections", L'E', 219},
      {L"NoStartMenuNetworkPlaces", L'E', 220}, {L"NC_NewConnectionWizard", L'C', 221},
      {L"NC_LanChangeProperties", L'C', 222}, {L"NC_LanProperties", L'C', 223}, {L"NC_RenameLanConnection", L'C', 224},
      {L"NoTrayContextMenu", L'E', 225}, {L"NoViewContextMenu", L'E', 226}, {L"NoSaveSettings", L'E', 227},
      {L"DisableCMD", L'W', 228}, {L"DisableRegistryTools", L'S', 229}, {L"DisableTaskMgr", L'S', 230},
      {L"NoAutoUpdate", L'E', 231}, {L"NoControlPanel", L'E', 235}, {L"NoAddRemovePrograms", L'U', 236},
      {L"NoDispCPL", L'S', 237}, {L"NoDispScrSavPage", L'S', 238}, {L"NoDispAppearancePage", L'S', 239},
      {L"NoDispBackgroundPage", L'S', 240}, {L"NoDispSettingsPage", L'S', 241}, {L"NoAddPrinter", L'P', 242},
      {L"NoDeletePrinter", L'P', 243}, {L"NoBrowserOptions", L'D', 247}, {L"GeneralTab", L'I', 248},
      {L"HomePage", L'I', 249}, {L"Colors", L'I', 250}, {L"Cache", L'I', 251}, {L"History", L'I', 252},
      {L"Accessibility", L'I', 253}, {L"Fonts", L'I', 254}, {L"Languages", L'I', 255}, {L"PrivacyTab", L'I', 257},
      {L"Privacy Settings", L'I', 258}, {L"SecurityTab", L'I', 257}, {L"SecAddSites", L'I', 260},
      {L"SecChangeSettings", L'I', 261}, {L"ContentTab", L'I', 257}, {L"Profiles", L'I', 264},
      {L"Ratings", L'I', 265}, {L"CertifPers", L'I', 266}, {L"CertifPub", L'I', 267},
      {L"ConnectionsTab", L'I', 257}, {L"Connection Settings", L'I', 269}, {L"AutoConfig", L'I', 270},
      {L"Proxy", L'I', 271}, {L"AdvancedTab", L'I', 257}, {L"Advanced", L'I', 258}, {L"ProgramsTab", L'I', 257},
      {L"Messaging", L'I', 274}, {L"CalendarContact", L'I', 275}, {L"Check_If_Default", L'I', 276},
      {L"NoFavorites", L'R', 278}, {L"NoSelectDownloadDir", L'R', 279}, {L"NoTheaterMode", L'R', 280},
      {L"NoToolbarsCustomize", L'E', 281}, {L"NoBandCustomize", L'E', 282},
  };
  // Has to stop the test on a mismatch, because the loop below uses one index for both arrays and
  // would run past the shorter rows.
  ASSERT_EQ(std::size(rows), kPolicies.size());
  // Key and value name together must be unique, since two boxes on one value would overwrite each
  // other's state. Entry numbers may repeat: SecurityTab and ContentTab both use 257.
  std::set<std::pair<std::wstring_view, std::wstring_view>> seen;
  for (std::size_t i = 0; i < kPolicies.size(); ++i) {
    SCOPED_TRACE(narrow(rows[i].value));
    EXPECT_EQ(kPolicies[i].valueName, rows[i].value);
    // A letter that is not in the map makes at() throw, which fails the test instead of comparing
    // with an empty key.
    EXPECT_EQ(kPolicies[i].key, keys.at(rows[i].key));
    EXPECT_EQ(kPolicies[i].entry, rows[i].entry);
    EXPECT_TRUE(seen.insert({kPolicies[i].key, kPolicies[i].valueName}).second) << "one box per value";
  }
  // Row 20 is DisableCMD. The tests below pick it by this number, so rows added before it shift
  // them to another policy.
  EXPECT_EQ(KeyPath(kPolicies[20]), L"Software\\Policies\\Microsoft\\Windows\\System");
}

TEST(PolicyTable, StatesReadAndWritten) {
  // Needed before the first read: a policy already stored for this user would give a state other
  // than 0.
  removePolicyKeys();
  for (auto& p : kPolicies) EXPECT_EQ(ReadState(p), 0) << "no value: unticked";
  // Apply on a machine without any policy writes every box as the number 0.
  for (auto& p : kPolicies) ASSERT_TRUE(WriteState(p, 0));
  for (auto& p : kPolicies) {
    auto v = valueAt(kHkeyCurrentUser, KeyPath(p), p.valueName);
    EXPECT_EQ(v.type, kRegDword) << narrow(p.valueName);
    EXPECT_EQ(v.data, toRegDword(0)) << narrow(p.valueName);
  }
  const Policy& cmd = kPolicies[20];
  // Stops here if index 20 no longer means DisableCMD, before the literal key path below is
  // checked against the wrong policy.
  ASSERT_EQ(cmd.valueName, L"DisableCMD");
  EXPECT_TRUE(WriteState(cmd, 1));
  EXPECT_EQ(valueAt(kHkeyCurrentUser, L"Software\\Policies\\Microsoft\\Windows\\System", L"DisableCMD").data,
            toRegDword(1));
  EXPECT_EQ(ReadState(cmd), 1);
  // Grey stays grey, and is written back as the number 2.
  EXPECT_TRUE(WriteState(cmd, 2));
  EXPECT_EQ(ReadState(cmd), 2);
  auto grey = valueAt(kHkeyCurrentUser, KeyPath(cmd), cmd.valueName);
  EXPECT_EQ(grey.type, kRegDword);
  EXPECT_EQ(grey.data, toRegDword(2));
  removePolicyKeys();
}

// A policy that another tool stored as four binary bytes is read as its
// number and written back as four binary bytes; a text policy stays text.
TEST(PolicyTable, APolicyKeepsItsOwnType) {
  removePolicyKeys();
  const Policy& cmd = kPolicies[20];
  struct Case {
    const char* name;
    // The binary cases hold the same four bytes as a number would, so the type is all that sets
    // them apart from a normal policy.
    RegValueData stored;
    int state;
  } cases[] = {
      {"binary 1", {kRegBinary, toRegDword(1)}, 1},
      {"binary 2", {kRegBinary, toRegDword(2)}, 2},
      {"binary 0", {kRegBinary, toRegDword(0)}, 0},
      {"text 1", {kRegSz, toRegString(L"1")}, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Writes type and data together, so each case replaces the type that the case before left on
    // the same value.
    ASSERT_TRUE(modRegistryS::WriteTyped(kHkeyCurrentUser, KeyPath(cmd), cmd.valueName, c.stored.type, c.stored.data));
    EXPECT_EQ(ReadState(cmd), c.state);
    // Writes a state that differs from the stored one, so an unchanged value cannot pass. "binary
    // 2" is read as 2, written as 0 and must come back as four zero bytes still typed kRegBinary.
    ASSERT_TRUE(WriteState(cmd, c.state == 0 ? 1 : 0));
    auto after = valueAt(kHkeyCurrentUser, KeyPath(cmd), cmd.valueName);
    EXPECT_EQ(after.type, c.stored.type);
    EXPECT_EQ(StateFromValue(after), c.state == 0 ? 1 : 0);
    // Pins the length for binary rows; a text row compares its size with itself.
    EXPECT_EQ(after.data.size(), c.stored.type == kRegBinary ? 4u : after.data.size());
  }
  removePolicyKeys();
}

// Apply saves the values it is about to change before it writes any, in a
// file of its own each time; a refused write is named; without the saved
// file nothing is written.
TEST(PolicyApply, SavesFirstWritesWhatChangedAndNamesRefusals) {
  removePolicyKeys();
  testing_support::ScratchFolder folder(L"tweakbackups");
  const Policy& cmd = kPolicies[20];
  // Stored as binary on purpose: the backup has to bring back the type as well as the number.
  ASSERT_TRUE(modRegistryS::WriteTyped(kHkeyCurrentUser, KeyPath(cmd), cmd.valueName, kRegBinary, toRegDword(1)));
  // Counts calls of the write functions, the refused one included, so it can show that none ran.
  // The lambdas hold it by reference and must not outlive it.
  int writes = 0;
  // Three kinds of edit: a value that exists and changes from 1 to 0, a value that does not exist
  // yet, and a write that reports failure without touching the registry. Each carries its place
  // beside the function that writes it, so Run can save the old value before calling the function.
  std::vector<PolicyApply::Edit> edits = {
      {kHkeyCurrentUser, KeyPath(cmd), std::wstring(cmd.valueName), [&] { ++writes; return WriteState(cmd, 0); }},
      {kHkeyCurrentUser, KeyPath(kPolicies[0]), std::wstring(kPolicies[0].valueName),
       [&] { ++writes; return WriteState(kPolicies[0], 1); }},
      {kHkeyCurrentUser, L"Software\\Refused", L"Value", [&] { ++writes; return false; }},
  };
  // A fixed time makes the backup's name predictable. It appears there as 04,05,06 because Windows
  // allows no colon in a file name.
  const platform::LocalTime t{2026, 12, 18, 4, 5, 6};
  auto outcome = PolicyApply::Run(edits, folder.path(), L"tweaker", t);
  EXPECT_FALSE(outcome.backupFailed);
  // The refused edit is left out of this count and appears in refused with its full path, root key
  // first.
  EXPECT_EQ(outcome.written, 2);
  EXPECT_EQ(outcome.refused, std::vector<std::wstring>{L"HKEY_CURRENT_USER\\Software\\Refused\\Value"});
  EXPECT_EQ(outcome.backupPath, folder / L"tweaker (2026-12-18 04,05,06).reg");
  auto text = PolicyApply::ClosingText(outcome);
  EXPECT_NE(text.find(outcome.backupPath), std::wstring::npos);
  EXPECT_NE(text.find(L"Software\\Refused\\Value"), std::wstring::npos);
  // The file puts the binary policy back as it was and removes the new one.
  auto bytes = platform::files().readFile(outcome.backupPath);
  ASSERT_TRUE(bytes);
  // Widens byte by byte, which fits a file with one byte per character; the names and values in
  // this backup are ASCII.
  auto saved = platform::parseRegFile(std::wstring(reinterpret_cast<const char*>(bytes->data()),
                                                   reinterpret_cast<const char*>(bytes->data()) + bytes->size()));
  EXPECT_TRUE(saved.errors.empty());
  // Really plays the backup back into the registry, so the checks after it test the undo and not
  // just the file's wording.
  EXPECT_EQ(platform::applyRegFile(saved), 0);
  auto back = valueAt(kHkeyCurrentUser, KeyPath(cmd), cmd.valueName);
  EXPECT_EQ(back.type, kRegBinary);
  EXPECT_EQ(back.data, toRegDword(1));
  // NoDesktop had no value before the run, so undoing means deleting it, not writing 0.
  EXPECT_EQ(valueAt(kHkeyCurrentUser, KeyPath(kPolicies[0]), kPolicies[0].valueName).type, 0xFFFFu);

  // A second run in the same second gets a file of its own.
  auto again = PolicyApply::Run(edits, folder.path(), L"tweaker", t);
  // The time is the same, so the name gets " (2)". The first file must survive, as it holds the
  // values from before any change.
  EXPECT_EQ(again.backupPath, folder / L"tweaker (2026-12-18 04,05,06) (2).reg");
  EXPECT_TRUE(platform::files().exists(outcome.backupPath));

  // No backup, no write; nothing to change, no file.
  folder.touch(L"file");
  writes = 0;
  // A folder cannot be made below an ordinary file, so the backup is bound to fail here. The
  // counter was set to 0 first, because the two runs above had already raised it.
  auto blocked = PolicyApply::Run(edits, folder / L"file\\below", L"tweaker", t);
  EXPECT_TRUE(blocked.backupFailed);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(blocked.written, 0);
  // An empty list is no failure: there is nothing to save, so the path stays empty.
  auto none = PolicyApply::Run({}, folder.path(), L"tweaker", t);
  EXPECT_TRUE(none.backupPath.empty());
  EXPECT_EQ(none.written, 0);
  removePolicyKeys();
}

TEST(PolicyTable, StateFromStoredText) {
  // The text is read as a number and cut to a whole one: 2.7 becomes 2 and stays grey, 0.5 becomes
  // 0 and is unticked. Whole numbers other than 0 and 2 count as ticked, so 7 and -1 give 1. Text
  // that is no number, such as "yes", counts as 0.
  struct Case {
    const wchar_t* text;
    int state;
  } cases[] = {{L"", 0}, {L"0", 0}, {L"1", 1}, {L"2", 2}, {L"2.7", 2}, {L"7", 1}, {L"-1", 1}, {L"yes", 0}, {L"0.5", 0}};
  for (auto& c : cases) EXPECT_EQ(StateFromText(c.text), c.state) << narrow(c.text);
}

TEST(PolicyTable, TextFieldsStayText) {
  // The title belongs to the current user, so it is read first and put back at the end.
  const RegValueData before = valueAt(kHkeyCurrentUser, kBrowserMainKey, kWindowTitle);
  EXPECT_TRUE(WriteBrowserTitle(L"1"));
  auto title = valueAt(kHkeyCurrentUser, kBrowserMainKey, kWindowTitle);
  EXPECT_EQ(title.type, kRegSz) << "a title of 1 is text";
  EXPECT_EQ(title.data, toRegString(L"1"));
  EXPECT_TRUE(WriteBrowserTitle(L""));
  EXPECT_EQ(valueAt(kHkeyCurrentUser, kBrowserMainKey, kWindowTitle).type, 0xFFFFu) << "an empty title removes it";
  EXPECT_TRUE(WriteBrowserTitle(L"")) << "removing a missing title is no failure";
  // With no title stored beforehand nothing is left to do, because the empty title above has
  // already removed the value.
  if (before.type != 0xFFFF) {
    RegKey k;
    registry().createKey(kHkeyCurrentUser, kBrowserMainKey, *k.put());
    registry().setValue(k.get(), kWindowTitle, before.type, before.data);
  }
  // Unlike the title, an empty text here is not a wish to delete, and the call still reports
  // success.
  EXPECT_TRUE(WriteRegistered(L"RegisteredOwner", L"")) << "an empty owner leaves the stored one";
}

TEST(PolicyTable, Uptime) {
  // 1 day and 2 hours are 26 hours, with 3 minutes 1563 minutes, or 93,780,000 ms; adding 4999
  // gives 93,784,999. The last 999 ms are dropped, not rounded up to a fifth second.
  auto u = SplitUptime(((1ull * 24 + 2) * 60 + 3) * 60000 + 4000 + 999);
  EXPECT_EQ(u.days, 1u);
  EXPECT_EQ(u.hours, 2);
  EXPECT_EQ(u.minutes, 3);
  EXPECT_EQ(u.seconds, 4);
  // Past the 49.7 days that a 32-bit tick count holds.
  auto long_ = SplitUptime(60ull * 86400000 + 5000);
  EXPECT_EQ(long_.days, 60u);
  EXPECT_EQ(long_.seconds, 5);
}
