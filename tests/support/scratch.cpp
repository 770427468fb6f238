/*
 * Gives a test a registry subtree and a folder of its own, each wiped before use as well as
 * afterwards, so leftovers of an aborted run cannot leak in. Registry text goes through load and
 * dump, which swap the key's full path for the short [@ form and back. Folder names get a unique
 * suffix but key names do not: two live ScratchKey objects of one name share a tree, and the first
 * to go deletes it.
 */
#include "support/scratch.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/regfile.h"
#include "platform/system.h"

namespace testing_support {

using namespace platform;

namespace {
// A tick count of 123456789 gives "56789_1" on the first call; the counter keeps later names in
// the same process apart.
std::wstring uniqueSuffix() {
  static int counter = 0;
  return std::to_wstring(static_cast<unsigned>(system().tickCount() % 100000)) + L"_" + std::to_wstring(++counter);
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty, or the loop would not end.
std::wstring replaceAll(std::wstring text, std::wstring_view from, std::wstring_view to) {
  for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::wstring::npos; pos += to.size())
    text.replace(pos, from.size(), to);
  return text;
}
}  // namespace

ScratchKey::ScratchKey(std::wstring_view name) : path_(L"Software\\Zentravio\\Test\\" + std::wstring(name)) {
  deleteTree(kHkeyCurrentUser, path_);
  RegKey k;
  registry().createKey(kHkeyCurrentUser, path_, *k.put());
}

ScratchKey::~ScratchKey() {
  deleteTree(kHkeyCurrentUser, path_);
  // Leave nothing behind: the Test key itself goes when it is empty.
  registry().deleteKey(kHkeyCurrentUser, L"Software\\Zentravio\\Test");
}

bool ScratchKey::load(std::wstring_view regText) const {
  std::wstring text = replaceAll(std::wstring(regText), L"[@", L"[" + fullPath());
  // rfind from position 0 can match only at the very start, so this tests for a prefix.
  if (text.rfind(L"REGEDIT4", 0) != 0 && text.rfind(L"Windows Registry Editor", 0) != 0)
    text = L"REGEDIT4\r\n\r\n" + text;
  auto file = parseRegFile(text);
  // Text with parse errors is never applied.
  return file.errors.empty() && applyRegFile(file) == 0;
}

std::wstring ScratchKey::dump() const {
  std::wstring text = exportTree(kHkeyCurrentUser, path_);
  return replaceAll(text, L"[" + fullPath(), L"[@");
}

ScratchFolder::ScratchFolder(std::wstring_view name) {
  std::wstring base = system().folder(Folder::Temp);
  if (base.empty()) base = L"C:\\TEMP";
  path_ = base + L"\\zt_" + std::wstring(name) + L"_" + uniqueSuffix();
  removeTree(path_);
  files().createDirectories(path_);
}

ScratchFolder::~ScratchFolder() { removeTree(path_); }

void ScratchFolder::touch(std::wstring_view relative, std::string_view content) const {
  std::wstring full = *this / relative;
  // A backslash is always found, as operator/ puts one after the folder's path.
  auto slash = full.rfind(L'\\');
  files().createDirectories(full.substr(0, slash));
  std::vector<std::byte> bytes(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) bytes[i] = static_cast<std::byte>(content[i]);
  files().writeFile(full, bytes);
}

void ScratchFolder::mkdir(std::wstring_view relative) const { files().createDirectories(*this / relative); }

void removeTree(const std::wstring& path) {
  auto& f = files();
  auto a = f.attributes(path);
  if (a == kInvalidFileAttributes) return;
  // Windows refuses to delete read-only entries, so the flag is cleared first.
  if (a & kFileAttributeReadOnly) f.setAttributes(path, a & ~kFileAttributeReadOnly);
  if (!(a & kFileAttributeDirectory)) {
    f.deleteFile(path);
    return;
  }
  // Contents go first, because only an empty folder can be removed.
  if (auto entries = f.listDirectory(path))
    for (auto& e : *entries) removeTree(path + L"\\" + e.name);
  f.removeDirectory(path);
}

}  // namespace testing_support
