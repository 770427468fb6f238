#include "regscrub/core/IgnoreList.h"

#include <algorithm>
#include <unordered_set>

#include "common/TextFile.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/textcase.h"

int IgnoreList::MessageEntry(AddResult result) {
  switch (result) {
    case AddResult::Empty: return 130;
    case AddResult::OneCharacter: return 119;
    case AddResult::Duplicate: return 131;
    case AddResult::NotInCodePage: return kNotInCodePageEntry;
    case AddResult::Added: break;
  }
  return 0;
}

IgnoreList::IgnoreList(std::wstring programFolder) : path_(std::move(programFolder) + L"\\Ignore.txt") {}

void IgnoreList::Load() {
  entries_.clear();
  auto& fs = platform::files();
  if (!fs.exists(path_)) fs.writeFile(path_, {});
  auto text = TextFile::ReadAnsi(path_);
  if (!text) return;
  // What the editor would refuse is left out here too: an entry of one
  // character (a blank would pass over every value with a blank in its
  // name), a second copy of an entry, and one the code page cannot hold.
  std::unordered_set<std::wstring> seen;
  for (auto& line : TextFile::SplitLines(*text)) {
    if (line.size() < 2) continue;
    std::wstring entry = platform::toUpper(line);
    if (!platform::wideToAnsiExact(entry)) continue;
    if (seen.insert(entry).second) entries_.push_back(std::move(entry));
  }
}

IgnoreList::AddResult IgnoreList::Add(std::wstring_view text) {
  if (text.empty()) return AddResult::Empty;
  if (text.size() == 1) return AddResult::OneCharacter;
  std::wstring entry = platform::toUpper(text);
  if (std::find(entries_.begin(), entries_.end(), entry) != entries_.end()) return AddResult::Duplicate;
  if (!platform::wideToAnsiExact(entry)) return AddResult::NotInCodePage;
  entries_.push_back(std::move(entry));
  return AddResult::Added;
}

bool IgnoreList::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
  entries_.erase(entries_.begin() + index);
  return true;
}

bool IgnoreList::Apply() const { return TextFile::WriteAnsiLines(path_, entries_); }
