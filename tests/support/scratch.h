#pragma once
// Scratch state for tests that run on both builds: a registry key and a
// folder that the test creates and removes. Natively they live in the host
// stand-ins; under Wine they are real keys and folders.

#include <string>
#include <string_view>

#include "platform/registry.h"

namespace testing_support {

// HKEY_CURRENT_USER\Software\Zentravio\Test\<name>, removed before and
// after the test.
class ScratchKey {
 public:
  explicit ScratchKey(std::wstring_view name);
  ~ScratchKey();
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;

  // Path below HKEY_CURRENT_USER.
  const std::wstring& path() const { return path_; }
  // "HKEY_CURRENT_USER\..." form.
  std::wstring fullPath() const { return L"HKEY_CURRENT_USER\\" + path_; }
  // Loads REGEDIT4 text whose keys are written relative to this key:
  // "[@]" is the key itself and "[@\Sub]" a subkey; the REGEDIT4 header may
  // be left out. False on any error.
  bool load(std::wstring_view regText) const;
  // The key's tree as REGEDIT4 text, for comparisons.
  std::wstring dump() const;

 private:
  std::wstring path_;
};

// A fresh folder (Windows path, no trailing backslash), removed with all it
// holds.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::wstring_view name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::wstring& path() const { return path_; }
  std::wstring operator/(std::wstring_view relative) const { return path_ + L"\\" + std::wstring(relative); }
  // Creates a file (and its folders) holding `content`.
  void touch(std::wstring_view relative, std::string_view content = "x") const;
  void mkdir(std::wstring_view relative) const;

 private:
  std::wstring path_;
};

// Deletes a folder and everything in it.
void removeTree(const std::wstring& path);

}  // namespace testing_support
