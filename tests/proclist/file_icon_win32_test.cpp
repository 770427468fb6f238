// What the shell tells proclist of a file, under Wine on real files: the
// kind of program of a windowed program, a console program, MS-DOS
// programs, a batch file, a text file and a missing file, their type names
// against the registry's file classes, and the icon pictures in both sizes.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/regfile.h"
#include "platform/registry.h"
#include "platform/textcase.h"
#include "proclist/cGetFileIcon_win32.h"
#include "support/scratch.h"

using namespace platform;

namespace {

std::wstring windowsFolder() {
  wchar_t path[MAX_PATH];
  UINT n = GetWindowsDirectoryW(path, MAX_PATH);
  return std::wstring(path, n);
}

std::wstring ownPath() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::wstring(path, n);
}

// The default text of a key below HKEY_CLASSES_ROOT; empty when missing.
std::wstring classText(const std::wstring& key) {
  RegKey k;
  if (registry().openKey(kHkeyClassesRoot, key, RegAccess::Read, *k.put()) != kErrorSuccess) return {};
  RegValueData v;
  if (registry().queryValue(k.get(), L"", v) != kErrorSuccess) return {};
  return fromRegString(v.data);
}

// The shell names a type by the file class that the extension names; a
// type without a class name is "<extension> File" (Wine writes "file").
std::wstring expectedTypeName(const std::wstring& extension) {
  const std::wstring fileClass = classText(extension);
  if (!fileClass.empty())
    if (std::wstring name = classText(fileClass); !name.empty()) return name;
  return extension.substr(1) + L" File";
}

bool underWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

TEST(FileIcon, ExeKindFromTheShellsAnswer) {
  struct Case {
    std::uint32_t answer;
    int kind;
  } cases[] = {
      {0, cGetFileIcon::kNoProgram},
      {0x04004550, cGetFileIcon::kWindowsProgram},   // "PE" asking for Windows 4.0
      {0x030A454E, cGetFileIcon::kWindowsProgram},   // "NE", Windows 3.1
      {0x00004550, cGetFileIcon::kConsoleProgram},   // "PE" without a Windows version
      {0x00005A4D, cGetFileIcon::kDosProgram},       // "MZ"
      {0x00004D5A, cGetFileIcon::kDosProgram},       // "MZ" as Wine gives it
      {0x0000454E, cGetFileIcon::kNoProgram},        // "NE" without a version
      {0xFFFF4550, cGetFileIcon::kConsoleProgram},   // a high word below 0 is no version
      {0x00001234, cGetFileIcon::kNoProgram},
  };
  for (const auto& c : cases) EXPECT_EQ(cGetFileIcon::ExeKind(c.answer), c.kind) << std::hex << c.answer;
}

TEST(FileIcon, RealFilesUnderWine) {
  testing_support::ScratchFolder scratch(L"proclist-fileicon");
  scratch.touch(L"notes.txt", "some text");
  scratch.touch(L"job.bat", "@echo off\r\n");
  scratch.touch(L"tiny.com", std::string("\xB4\x4C\xCD\x21", 4));
  std::string dos(512, '\0');
  dos[0] = 'M', dos[1] = 'Z', dos[2] = 0x00, dos[3] = 0x02, dos[4] = 0x01, dos[8] = 0x20, dos[0x18] = 0x40;
  scratch.touch(L"old.exe", dos);

  forms::ImageList list;
  cGetFileIcon icons(list);
  const std::wstring gui = windowsFolder() + L"\\notepad.exe", console = ownPath();
  struct Case {
    std::wstring file;
    int kind;
    const wchar_t* extension;  // nullptr: the shell has no type name
  } cases[] = {
      {gui, cGetFileIcon::kWindowsProgram, L".exe"},
      {console, cGetFileIcon::kConsoleProgram, L".exe"},
      {scratch / L"tiny.com", cGetFileIcon::kDosProgram, L".com"},
      {scratch / L"old.exe", cGetFileIcon::kDosProgram, L".exe"},
      // Windows counts a batch file as an MS-DOS program; Wine's shell
      // gives no program kind for it.
      {scratch / L"job.bat", underWine() ? cGetFileIcon::kNoProgram : cGetFileIcon::kDosProgram, L".bat"},
      {scratch / L"notes.txt", cGetFileIcon::kNoProgram, L".txt"},
      {scratch / L"missing.exe", cGetFileIcon::kNoProgram, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.file));
    icons.File = c.file;
    EXPECT_EQ(icons.ExeType(), c.kind);
    EXPECT_EQ(icons.ExeType(c.file), c.kind);
    if (c.extension) {
      EXPECT_EQ(toLower(icons.TypeName()), toLower(expectedTypeName(c.extension)));
    } else {
      EXPECT_EQ(icons.TypeName(), L"");
    }
    EXPECT_EQ(icons.DisplayName().empty(), c.extension == nullptr);
  }

  // Icons: the large one by default, the small one for any other type.
  icons.File = gui;
  Picture large = icons.Icon();
  ASSERT_TRUE(large);
  EXPECT_EQ(large->width, GetSystemMetrics(SM_CXICON));
  Picture small = icons.Icon(gui, 1);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width, GetSystemMetrics(SM_CXSMICON));
  icons.LinkOverlay = icons.Selected = true;
  EXPECT_TRUE(icons.Icon());
  EXPECT_FALSE(icons.Icon(scratch / L"missing.exe"));

  // IconEx takes over the handle it is given, or Handle.
  EXPECT_FALSE(icons.IconEx());
  icons.Handle = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
  Picture fromHandle = icons.IconEx();
  ASSERT_TRUE(fromHandle);
  EXPECT_EQ(icons.Handle, nullptr);
  EXPECT_FALSE(icons.IconEx());
}
