/*
 * Reads registry text files into keys and values, applies them to a registry, and turns registry
 * trees back into such text. parseRegFile first joins continued lines, then sorts each logical
 * line into header, key or value and collects errors with their line numbers. applyRegFile carries
 * the parsed keys out in file order and counts failures instead of stopping. exportTree writes
 * only key blocks, with string types in hex as ANSI bytes, so its text reads back correctly only
 * below a REGEDIT4 line.
 */
#include "platform/regfile.h"

#include <cwchar>

#include "platform/codepage.h"
#include "platform/textcase.h"

namespace platform {

namespace {

struct RootEntry {
  const wchar_t* name;
  // Null for roots without a short form; lookups must test it before comparing.
  const wchar_t* shortName;
  RegHandle handle;
};

constexpr RootEntry kRoots[] = {
    {L"HKEY_CLASSES_ROOT", L"HKCR", kHkeyClassesRoot},
    {L"HKEY_CURRENT_USER", L"HKCU", kHkeyCurrentUser},
    {L"HKEY_LOCAL_MACHINE", L"HKLM", kHkeyLocalMachine},
    {L"HKEY_USERS", L"HKU", kHkeyUsers},
    {L"HKEY_PERFORMANCE_DATA", nullptr, kHkeyPerformanceData},
    {L"HKEY_CURRENT_CONFIG", L"HKCC", kHkeyCurrentConfig},
    {L"HKEY_DYN_DATA", nullptr, kHkeyDynData},
};

int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Reads a quoted REGEDIT string starting at text[pos] == '"'; pos ends after
// the closing quote.
bool readQuoted(std::wstring_view text, std::size_t& pos, std::wstring& out) {
  if (pos >= text.size() || text[pos] != L'"') return false;
  ++pos;
  out.clear();
  while (pos < text.size()) {
    wchar_t c = text[pos++];
    if (c == L'"') return true;
    // The character after a backslash stands for itself except n, r and 0, which covers the
    // escaped quote and backslash. A backslash that ends the text is kept as a character, and the
    // string then fails as unclosed.
    if (c == L'\\' && pos < text.size()) {
      wchar_t n = text[pos++];
      if (n == L'n')
        out.push_back(L'\n');
      else if (n == L'r')
        out.push_back(L'\r');
      else if (n == L'0')
        out.push_back(L'\0');
      else
        out.push_back(n);
    } else {
      out.push_back(c);
    }
  }
  return false;
}

// Takes digit pairs parted by commas, spaces or tabs; "1,2f" gives the bytes 01 and 2f. Empty text
// is valid and gives no bytes.
bool readHexBytes(std::wstring_view text, std::vector<std::byte>& out) {
  out.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t' || text[i] == L',')) ++i;
    if (i >= text.size()) break;
    int hi = hexDigit(text[i]);
    int lo = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
    if (hi < 0) return false;
    if (lo < 0) {  // a single digit
      out.push_back(static_cast<std::byte>(hi));
      ++i;
    } else {
      out.push_back(static_cast<std::byte>(hi * 16 + lo));
      i += 2;
    }
    // A byte must be followed by a separator or the end, so "123" is refused after 12 and "1g"
    // after 1.
    if (i < text.size() && text[i] != L',' && text[i] != L' ' && text[i] != L'\t') return false;
  }
  return true;
}

// In REGEDIT4 files hex(2) and hex(7) data are ANSI bytes; in version 5
// files they are UTF-16LE.
std::vector<std::byte> ansiBytesToRegString(const std::vector<std::byte>& bytes) {
  std::string s;
  for (auto b : bytes) s.push_back(static_cast<char>(b));
  std::wstring w = ansiToWide(s);
  std::vector<std::byte> out;
  for (wchar_t c : w) {
    out.push_back(static_cast<std::byte>(c & 0xFF));
    out.push_back(static_cast<std::byte>((c >> 8) & 0xFF));
  }
  return out;
}

// Tells the form of the data by its first characters: a lone minus, a quoted string, dword: or
// hex. With ansiHex the string types in hex are widened to UTF-16. On false, v may be partly
// filled and must be dropped.
bool parseData(std::wstring_view text, bool ansiHex, RegFileValue& v) {
  if (text == L"-") {
    v.remove = true;
    return true;
  }
  if (!text.empty() && text[0] == L'"') {
    std::size_t pos = 0;
    std::wstring s;
    if (!readQuoted(text, pos, s)) return false;
    while (pos < text.size() && (text[pos] == L' ' || text[pos] == L'\t')) ++pos;
    // Only blanks may follow the closing quote.
    if (pos != text.size()) return false;
    v.value.type = kRegSz;
    v.value.data = toRegString(s);
    return true;
  }
  if (text.substr(0, 6) == L"dword:") {
    auto digits = text.substr(6);
    // Eight digits fill 32 bits exactly, so the sum below cannot overflow. For "1f" it goes 1,
    // then 1 * 16 + 15 = 31.
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t n = 0;
    for (wchar_t c : digits) {
      int d = hexDigit(c);
      if (d < 0) return false;
      n = n * 16 + static_cast<std::uint32_t>(d);
    }
    v.value.type = kRegDword;
    v.value.data = toRegDword(n);
    return true;
  }
  if (text.substr(0, 3) == L"hex") {
    std::size_t pos = 3;
    std::uint32_t type = kRegBinary;
    if (pos < text.size() && text[pos] == L'(') {
      auto close = text.find(L')', pos);
      if (close == std::wstring_view::npos) return false;
      // The number in the brackets is hexadecimal: hex(b) gives type 11. Without brackets the type
      // stays binary.
      type = 0;
      for (std::size_t i = pos + 1; i < close; ++i) {
        int d = hexDigit(text[i]);
        if (d < 0) return false;
        type = type * 16 + static_cast<std::uint32_t>(d);
      }
      pos = close + 1;
    }
    if (pos >= text.size() || text[pos] != L':') return false;
    if (!readHexBytes(text.substr(pos + 1), v.value.data)) return false;
    v.value.type = type;
    // Binary and other types keep their bytes as they stand in the file.
    if (ansiHex && (type == kRegSz || type == kRegExpandSz || type == kRegMultiSz))
      v.value.data = ansiBytesToRegString(v.value.data);
    return true;
  }
  return false;
}

}  // namespace

// Matches the long or short name exactly, including case; 0 means that no root has this name.
RegHandle rootFromName(std::wstring_view name) {
  for (auto& r : kRoots)
    if (name == r.name || (r.shortName && name == r.shortName)) return r.handle;
  return 0;
}

std::wstring rootName(RegHandle root) {
  for (auto& r : kRoots)
    if (r.handle == root) return r.name;
  return {};
}

// "HKCU\Software\X" gives the handle of HKCU and the path "Software\X". A root alone gives an
// empty path.
bool splitRegPath(std::wstring_view full, RegHandle& root, std::wstring& path) {
  auto cut = full.find(L'\\');
  root = rootFromName(full.substr(0, cut));
  path = cut == std::wstring_view::npos ? std::wstring() : std::wstring(full.substr(cut + 1));
  return root != 0;
}

RegFile parseRegFile(std::wstring_view text) {
  RegFile file;
  // Logical lines: a line that ends in a backslash goes on in the next one.
  std::vector<std::pair<int, std::wstring>> lines;
  {
    // Counts physical lines, while a joined line is reported under the number of its first one.
    int number = 0;
    std::wstring pending;
    int pendingLine = 0;
    std::size_t pos = 0;
    // Skips a byte order mark, which would otherwise spoil the comparison with the header.
    if (!text.empty() && text[0] == 0xFEFF) pos = 1;
    // The "<=" lets the last line through when no line feed ends it; the break below stops the
    // loop there.
    while (pos <= text.size()) {
      auto end = text.find(L'\n', pos);
      if (end == std::wstring_view::npos) end = text.size();
      std::wstring line(text.substr(pos, end - pos));
      pos = end + 1;
      ++number;
      if (!line.empty() && line.back() == L'\r') line.pop_back();
      if (!pending.empty()) {
        // The indent of a continuation line is not part of the data.
        std::size_t lead = line.find_first_not_of(L" \t");
        line = lead == std::wstring::npos ? std::wstring() : line.substr(lead);
      } else {
        pendingLine = number;
      }
      // Only a line with "=hex" can start a continuation, so a comment or key name ending in a
      // backslash does not swallow the next line. Once begun, the trailing backslash alone carries
      // it on.
      if (!line.empty() && line.back() == L'\\' && (!pending.empty() || line.find(L"=hex") != std::wstring::npos)) {
        line.pop_back();
        pending += line;
        continue;
      }
      pending += line;
      lines.emplace_back(pendingLine, std::move(pending));
      pending.clear();
      if (end == text.size()) break;
    }
    // The text ended in a continuation: what was gathered is still parsed.
    if (!pending.empty()) lines.emplace_back(pendingLine, std::move(pending));
  }

  bool ansiHex = true;
  bool headerSeen = false;
  // Points into file.keys, whose elements may move when a key is added; it is therefore set anew
  // right after each push_back. Null means that values have no key to go to.
  RegFileKey* current = nullptr;
  for (auto& [number, raw] : lines) {
    std::wstring_view line = raw;
    while (!line.empty() && (line.front() == L' ' || line.front() == L'\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == L' ' || line.back() == L'\t')) line.remove_suffix(1);
    if (line.empty() || line[0] == L';') continue;
    // The first line that is neither blank nor a comment must be one of the two headers. This is
    // the only error that ends the parse; later ones skip their line.
    if (!headerSeen) {
      headerSeen = true;
      if (line == L"REGEDIT4") continue;
      if (line == L"Windows Registry Editor Version 5.00") {
        ansiHex = false;
        continue;
      }
      file.errors.push_back({number, L"not a registry file"});
      return file;
    }
    if (line[0] == L'[') {
      // This also refuses a lone "[", so the substr below has at least two characters to work on.
      if (line.back() != L']') {
        file.errors.push_back({number, L"unclosed key name"});
        // Without this the values below the bad key line would land in the key before it.
        current = nullptr;
        continue;
      }
      RegFileKey key;
      std::wstring_view inner = line.substr(1, line.size() - 2);
      // "[-HKCU\X]" asks for the key to be removed with all that is below it.
      if (!inner.empty() && inner[0] == L'-') {
        key.remove = true;
        inner.remove_prefix(1);
      }
      key.path = inner;
      RegHandle root;
      std::wstring below;
      if (!splitRegPath(key.path, root, below)) {
        file.errors.push_back({number, L"unknown root"});
        current = nullptr;
        continue;
      }
      file.keys.push_back(std::move(key));
      // A removed key takes no values; lines below it are reported as outside a key.
      current = file.keys.back().remove ? nullptr : &file.keys.back();
      continue;
    }
    if (!current) {
      file.errors.push_back({number, L"value outside a key"});
      continue;
    }
    RegFileValue v;
    std::size_t pos = 0;
    // The default value is the one with an empty name, so v.name stays untouched.
    if (line[0] == L'@') {
      pos = 1;
    } else if (!readQuoted(line, pos, v.name)) {
      file.errors.push_back({number, L"bad value name"});
      continue;
    }
    while (pos < line.size() && line[pos] == L' ') ++pos;
    if (pos >= line.size() || line[pos] != L'=') {
      file.errors.push_back({number, L"missing ="});
      continue;
    }
    ++pos;
    while (pos < line.size() && line[pos] == L' ') ++pos;
    if (!parseData(line.substr(pos), ansiHex, v)) {
      file.errors.push_back({number, L"bad value data"});
      continue;
    }
    current->values.push_back(std::move(v));
  }
  return file;
}

namespace {

void appendEscaped(std::wstring& out, std::wstring_view text) {
  for (wchar_t c : text) {
    if (c == L'\\' || c == L'"') out.push_back(L'\\');
    out.push_back(c);
  }
}

// The index counts 16-bit units, not bytes; the caller makes sure that both bytes exist.
wchar_t unitAt(const std::vector<std::byte>& data, std::size_t i) {
  return static_cast<wchar_t>(std::to_integer<unsigned>(data[2 * i]) | (std::to_integer<unsigned>(data[2 * i + 1]) << 8));
}

// A REG_SZ that the file can hold as a quoted string: exactly one string
// and its NUL, without control characters.
bool isPlainString(const RegValueData& value) {
  if (value.type != kRegSz || value.data.size() % 2 != 0 || value.data.size() < 2) return false;
  // The index of the closing NUL: "A" is stored in 4 bytes, so last is 1 and only unit 0 is text.
  const std::size_t last = value.data.size() / 2 - 1;
  if (unitAt(value.data, last) != L'\0') return false;
  // The bound also catches a NUL inside the text, which would make it more than one string.
  for (std::size_t i = 0; i < last; ++i)
    if (unitAt(value.data, i) < 0x20) return false;
  return true;
}

}  // namespace

std::wstring escapeRegString(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

std::wstring formatRegValue(std::wstring_view name, const RegValueData& value) {
  std::wstring line;
  appendRegValue(line, name, value);
  return line;
}

// Adds the value without a line end. Picks the quoted or dword form only when the data fits it
// exactly, and hex for the rest, so a REG_DWORD of another length than 4 bytes keeps its type and
// bytes.
void appendRegValue(std::wstring& out, std::wstring_view name, const RegValueData& value) {
  // The text may already hold other lines; columns are counted from here.
  const std::size_t start = out.size();
  if (name.empty()) {
    out += L"@=";
  } else {
    out += L'"';
    appendEscaped(out, name);
    out += L"\"=";
  }
  if (isPlainString(value)) {
    out += L'"';
    const std::size_t last = value.data.size() / 2 - 1;
    for (std::size_t i = 0; i < last; ++i) {
      wchar_t c = unitAt(value.data, i);
      if (c == L'\\' || c == L'"') out.push_back(L'\\');
      out.push_back(c);
    }
    out += L'"';
    return;
  }
  if (value.type == kRegDword && value.data.size() == 4) {
    std::uint32_t n = 0;
    // From the highest byte down: 10 00 00 00 gives dword:00000010.
    for (int i = 3; i >= 0; --i) n = n * 256 + std::to_integer<std::uint32_t>(value.data[i]);
    wchar_t buf[16];
    std::swprintf(buf, 16, L"dword:%08x", n);
    out += buf;
    return;
  }
  // Everything else as hex; string types as ANSI bytes, as REGEDIT4 has it.
  std::vector<std::byte> bytes = value.data;
  if (value.type == kRegSz || value.type == kRegExpandSz || value.type == kRegMultiSz) {
    std::wstring units;
    // Pairs of bytes become units again before the conversion; an odd last byte is left out.
    for (std::size_t i = 0; i + 1 < value.data.size(); i += 2) units.push_back(unitAt(value.data, i / 2));
    std::string ansi = wideToAnsiLossy(units);
    bytes.clear();
    for (char c : ansi) bytes.push_back(static_cast<std::byte>(c));
  }
  // The longest prefix, "hex(ffffffff):", has 14 characters and fits with its NUL.
  wchar_t prefix[16];
  if (value.type == kRegBinary)
    std::swprintf(prefix, 16, L"hex:");
  else
    std::swprintf(prefix, 16, L"hex(%x):", value.type);
  out += prefix;
  std::size_t column = out.size() - start;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    wchar_t b[4];
    std::swprintf(b, 4, L"%02x", std::to_integer<unsigned>(bytes[i]));
    out += b;
    column += 2;
    if (i + 1 < bytes.size()) {
      out += L',';
      ++column;
      // The next byte and its comma need three columns. From column 76 they end at 79 and the
      // backslash makes 80; from 77 they go to a new line.
      if (column + 3 > 79) {  // as the registry editor: at most 80 columns with the backslash
        out += L"\\\r\n  ";
        // The two blanks of the indent, which the parser strips again.
        column = 2;
      }
    }
  }
}

// Deletes the keys below first, then the key itself. A key that is not there counts as deleted,
// and the first failure below ends the work with that error, leaving what was deleted so far
// deleted.
long deleteTree(RegHandle root, std::wstring_view path, Registry& reg) {
  RegHandle key = 0;
  long rc = reg.openKey(root, path, RegAccess::All, key);
  if (rc == kErrorFileNotFound) return kErrorSuccess;
  if (rc != kErrorSuccess) return rc;
  for (;;) {
    std::wstring child;
    // Index 0 each time: deleting a child moves the next one to the front, so a rising index would
    // skip keys.
    if (reg.enumKey(key, 0, 255, child) != kErrorSuccess) break;
    std::wstring childPath = path.empty() ? child : std::wstring(path) + L"\\" + child;
    long sub = deleteTree(root, childPath, reg);
    if (sub != kErrorSuccess) {
      // The early return must release this level's handle too; each level of the recursion closes
      // its own.
      reg.closeKey(key);
      return sub;
    }
  }
  reg.closeKey(key);
  rc = reg.deleteKey(root, path);
  return rc == kErrorFileNotFound ? kErrorSuccess : rc;
}

// Returns the number of failed steps, 0 when everything was applied. Nothing is rolled back, and
// the order counts: a file can remove a key and then build it afresh.
int applyRegFile(const RegFile& file, Registry& reg) {
  int failures = 0;
  for (auto& k : file.keys) {
    RegHandle root;
    std::wstring path;
    if (!splitRegPath(k.path, root, path)) {
      ++failures;
      continue;
    }
    if (k.remove) {
      if (deleteTree(root, path, reg) != kErrorSuccess) ++failures;
      continue;
    }
    RegHandle key = 0;
    if (reg.createKey(root, path, key) != kErrorSuccess) {
      // The values of a key that cannot be created fail with it: a key with 3 values counts 4.
      failures += 1 + static_cast<int>(k.values.size());
      continue;
    }
    for (auto& v : k.values) {
      long rc = v.remove ? reg.deleteValue(key, v.name) : reg.setValue(key, v.name, v.value.type, v.value.data);
      // Removing a value that does not exist is no failure, as the wanted state is reached.
      if (rc != kErrorSuccess && !(v.remove && rc == kErrorFileNotFound)) ++failures;
    }
    reg.closeKey(key);
  }
  return failures;
}

namespace {
// Writes the key's own block, then its subkeys in the order of enumeration. A key that cannot be
// opened is left out without a word, together with all below it.
void exportKey(Registry& reg, RegHandle root, const std::wstring& path, std::wstring& out) {
  RegHandle key = 0;
  if (reg.openKey(root, path, RegAccess::Read, key) != kErrorSuccess) return;
  out += L"[" + rootName(root) + (path.empty() ? L"" : L"\\" + path) + L"]\r\n";
  for (std::uint32_t i = 0;; ++i) {
    std::wstring name;
    RegValueData v;
    if (reg.enumValue(key, i, 16383, name, v) != kErrorSuccess) break;
    out += formatRegValue(name, v) + L"\r\n";
  }
  out += L"\r\n";
  // The names are gathered first so that the key can be closed before the recursion; no more than
  // one key is open at a time, however deep the tree.
  std::vector<std::wstring> children;
  for (std::uint32_t i = 0;; ++i) {
    std::wstring child;
    if (reg.enumKey(key, i, 255, child) != kErrorSuccess) break;
    children.push_back(child);
  }
  reg.closeKey(key);
  for (auto& c : children) exportKey(reg, root, path.empty() ? c : path + L"\\" + c, out);
}
}  // namespace

// The result is empty when the top key cannot be opened.
std::wstring exportTree(RegHandle root, std::wstring_view path, Registry& reg) {
  std::wstring out;
  exportKey(reg, root, std::wstring(path), out);
  return out;
}

}  // namespace platform
