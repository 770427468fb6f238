/*
 * Treats an INI file as a list of text lines. IniFile::Read turns the bytes into lines through
 * IniText::Lines and records in a state how that went; lookups walk those lines. A write reads the
 * file afresh, lets IniText::Set edit the lines in memory and then puts the whole text back, so
 * remarks, blank lines and foreign keys survive. Nothing is cached between calls: asking an
 * IniFile for two values reads the file twice, while asking one IniContents does not.
 */
#include "startmgr/core/IniFile.h"

#include <cstring>
#include <optional>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/textcase.h"

using platform::equalsNoCase;

namespace {

std::wstring trim(std::wstring_view text) {
  // Only spaces and tabs count as blanks. A text of nothing else leaves here as empty, before the
  // length below is worked out from two valid positions.
  auto b = text.find_first_not_of(L" \t");
  if (b == std::wstring_view::npos) return {};
  auto e = text.find_last_not_of(L" \t");
  return std::wstring(text.substr(b, e - b + 1));
}

// The section name of a "[name]" line.
std::optional<std::wstring> sectionOf(const std::wstring& line) {
  // Blanks around the line and inside the brackets are dropped and text after the first closing
  // bracket is ignored, so " [ Other ] x" names the section "Other".
  std::wstring t = trim(line);
  if (t.size() < 2 || t.front() != L'[') return std::nullopt;
  auto close = t.find(L']');
  if (close == std::wstring::npos) return std::nullopt;
  return trim(std::wstring_view(t).substr(1, close - 1));
}

struct KeyLine {
  std::wstring key, value;
};

std::optional<KeyLine> keyOf(const std::wstring& line) {
  // The first equals sign divides the line: "a=b=c" is key "a" with value "b=c". A semicolon has
  // no special meaning, so ";Alert=1" has the key ";Alert", which a search for "Alert" does not
  // match.
  auto eq = line.find(L'=');
  if (eq == std::wstring::npos) return std::nullopt;
  // Trimmed before the quotes are taken off, so blanks inside quotes belong to the value.
  std::wstring value = trim(std::wstring_view(line).substr(eq + 1));
  // The profile functions drop one pair of quotes around a value.
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return KeyLine{trim(std::wstring_view(line).substr(0, eq)), value};
}

}  // namespace

namespace IniText {

std::vector<std::wstring> Lines(std::string_view raw) {
  std::wstring text;
  // A file that an editor saved as Unicode or UTF-8 is read as the profile
  // functions read it; the next write makes it ANSI again.
  if (raw.size() >= 2 && raw[0] == '\xFF' && raw[1] == '\xFE') {
    // Starts behind the two mark bytes and takes pairs, low byte first: 41 00 becomes 0x0041. An
    // odd last byte is dropped. The casts to unsigned char keep bytes from 0x80 up from being
    // sign-extended into the other half.
    for (std::size_t i = 2; i + 1 < raw.size(); i += 2)
      text += static_cast<wchar_t>(static_cast<unsigned char>(raw[i]) | static_cast<unsigned char>(raw[i + 1]) << 8);
  } else {
    if (raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
    text = platform::ansiToWide(raw);
  }
  // Lines end at CR LF, CR or LF alone, as the profile functions take them.
  std::vector<std::wstring> all;
  std::size_t start = 0;
  // Runs one step past the text so that a last line without a line end is stored too. "a\r\nb"
  // gives "a" and "b"; "a\r\n" gives only "a", because start has then reached the end.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != L'\r' && text[i] != L'\n') continue;
    if (i < text.size() || start < text.size()) all.push_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise count as an empty line of its own.
    if (i + 1 < text.size() && text[i] == L'\r' && text[i + 1] == L'\n') ++i;
    start = i + 1;
  }
  return all;
}

std::optional<std::wstring> Find(const std::vector<std::wstring>& lines, std::wstring_view section,
                                 std::wstring_view key) {
  // The first match in file order wins, and a section that appears twice is searched in both
  // places. Set works on the first section of that name, so the value it writes is the one found
  // here.
  bool inside = false;
  for (auto& line : lines) {
    if (auto s = sectionOf(line)) {
      inside = equalsNoCase(*s, section);
      continue;
    }
    if (!inside) continue;
    if (auto k = keyOf(line); k && equalsNoCase(k->key, key)) return k->value;
  }
  return std::nullopt;
}

std::vector<std::wstring> Keys(const std::vector<std::wstring>& lines, std::wstring_view section) {
  std::vector<std::wstring> keys;
  bool inside = false;
  for (auto& line : lines) {
    if (auto s = sectionOf(line)) {
      inside = equalsNoCase(*s, section);
      continue;
    }
    // Names come as often as they occur; duplicates are not merged.
    if (inside)
      if (auto k = keyOf(line)) keys.push_back(k->key);
  }
  return keys;
}

void Set(std::vector<std::wstring>& all, std::wstring_view section,
         const std::vector<std::pair<std::wstring, std::wstring>>& values) {
  // Where the section's lines are: from its header to the next one.
  std::size_t begin = all.size(), end = all.size();
  // When the loop ends, begin is the header's index, or all.size() if the section was not found;
  // end is the next header of whatever name, or all.size() when the section is the last.
  for (std::size_t i = 0; i < all.size(); ++i) {
    auto s = sectionOf(all[i]);
    if (!s) continue;
    if (begin != all.size()) {
      end = i;
      break;
    }
    if (equalsNoCase(*s, section)) begin = i;
  }
  if (begin == all.size()) {
    // Puts one blank line between the old text and the new section, unless the file is empty or
    // already ends in a blank line.
    if (!all.empty() && !trim(all.back()).empty()) all.emplace_back();
    all.push_back(L"[" + std::wstring(section) + L"]");
    begin = all.size() - 1;
    end = all.size();
  }
  for (auto& [key, value] : values) {
    bool replaced = false;
    for (std::size_t i = begin + 1; i < end && !replaced; ++i)
      if (auto k = keyOf(all[i]); k && equalsNoCase(k->key, key)) {
        // The whole line is rebuilt, so blanks around the equals sign and quotes around the old
        // value go.
        all[i] = k->key + L"=" + value;  // the key keeps its spelling
        replaced = true;
      }
    if (replaced) continue;
    // New keys follow the section's last key, before blank lines.
    std::size_t at = end;
    while (at > begin + 1 && trim(all[at - 1]).empty()) --at;
    // With the header at 4, a key at 5, a blank line at 6 and the next header at 7, the new line
    // goes in at 6 and the blank line moves to 7.
    all.insert(all.begin() + static_cast<std::ptrdiff_t>(at), key + L"=" + value);
    // The insertion pushed the next header down by one. Without this step, a further new key could
    // land ahead of the one just added, and the search could miss the section's last line.
    ++end;
  }
}

}  // namespace IniText

std::wstring IniContents::Value(std::wstring_view section, std::wstring_view key,
                                std::wstring_view defaultValue) const {
  // The default stands in only for a missing key; a key written as "Speed=" yields the empty text.
  return IniText::Find(lines, section, key).value_or(std::wstring(defaultValue));
}

std::vector<std::wstring> IniContents::Keys(std::wstring_view section) const { return IniText::Keys(lines, section); }

IniContents IniFile::Read() const {
  IniContents contents;
  auto& fs = platform::files();
  // The state stays Missing, which is usable: lookups give their defaults and a write may create
  // the file.
  if (!fs.exists(path_)) return contents;
  // The size is looked at before the bytes are read, so a huge file costs
  // nothing; the bytes are measured again, as the file may have grown.
  if (auto info = fs.entryInfo(path_); info && info->size > kMaxBytes) {
    contents.state = IniContents::State::TooLarge;
    return contents;
  }
  auto bytes = fs.readFile(path_);
  if (!bytes) {
    // Asked again because the file may have been deleted since the first look. Only a file that is
    // still there counts as unreadable and blocks writing.
    contents.state = fs.exists(path_) ? IniContents::State::Unreadable : IniContents::State::Missing;
    return contents;
  }
  if (bytes->size() > kMaxBytes) {
    contents.state = IniContents::State::TooLarge;
    return contents;
  }
  contents.state = IniContents::State::Read;
  contents.lines = IniText::Lines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  return contents;
}

std::wstring IniFile::Refusal(const IniContents& contents) const {
  switch (contents.state) {
    case IniContents::State::TooLarge:
      return L"The settings file is larger than 1 MB; it is neither read nor written:\r\r" + path_;
    case IniContents::State::Unreadable:
      return L"The settings file cannot be read; it is left as it is and not written:\r\r" + path_;
    default:
      return {};
  }
}

std::wstring IniFile::ReadValue(std::wstring_view section, std::wstring_view key,
                                std::wstring_view defaultValue) const {
  return Read().Value(section, key, defaultValue);
}

std::vector<std::wstring> IniFile::Keys(std::wstring_view section) const { return Read().Keys(section); }

bool IniFile::WriteValue(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  return WriteValues(section, {{std::wstring(key), std::wstring(value)}});
}

bool IniFile::WriteValues(std::wstring_view section,
                          const std::vector<std::pair<std::wstring, std::wstring>>& values) {
  return WriteSections({{std::wstring(section), values}});
}

bool IniFile::WriteSections(const std::vector<Section>& sections) {
  // Works on a fresh read, so a change another program has made to other keys before this point is
  // carried over.
  IniContents contents = Read();
  if (!contents.Usable()) return false;
  // The sections are edited in memory one after the other; the disk is not touched until all are
  // done.
  for (auto& [section, values] : sections) IniText::Set(contents.lines, section, values);
  std::wstring text;
  for (auto& line : contents.lines) text += line + L"\r\n";
  std::string bytes = platform::wideToAnsiLossy(text);
  std::vector<std::byte> data(bytes.size());
  // The data pointer of an empty vector may be null, which memcpy must not be given even for zero
  // bytes.
  if (!bytes.empty()) std::memcpy(data.data(), bytes.data(), bytes.size());
  // The new text is whole on the disk before it takes the old file's place.
  auto& fs = platform::files();
  // Beside the target, so the move stays in one folder and needs no copying between volumes.
  const std::wstring temporary = path_ + L".new";
  // The move is tried only after a complete write; if either step fails, the temporary file is
  // removed.
  if (!fs.writeFile(temporary, data) || !fs.moveFile(temporary, path_, true)) {
    fs.deleteFile(temporary);
    return false;
  }
  return true;
}
