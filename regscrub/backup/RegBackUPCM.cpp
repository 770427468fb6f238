#include "regscrub/backup/RegBackUPCM.h"

#include <cstdio>

#include "common/QString.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/regfile.h"
#include "platform/textcase.h"
#include "platform/ui.h"
#include "regscrub/backup/BackupHeader.h"
#include "regscrub/core/Globals.h"

using namespace platform;
using BackupRecord::RawCapture;

namespace {

bool isStringType(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz; }

// A text that a record line and the export file both keep as it is.
bool textFits(std::wstring_view text) {
  for (wchar_t c : text)
    if (c == L'\r' || c == L'\n') return false;
  static const std::wstring separator = toLower(BackupRecord::kSeparatorV2);
  if (containsFolded(text, separator)) return false;
  return wideToAnsiExact(text).has_value();
}

// String data goes into the export file as code-page text; a character the
// code page lacks would come back as another one. `units` is a buffer to
// reuse.
bool dataFits(const RawCapture& raw, std::wstring& units) {
  for (auto& v : raw.values) {
    if (!wideToAnsiExact(v.name)) return false;
    if (!isStringType(v.value.type)) continue;
    const auto& data = v.value.data;
    units.resize(data.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<wchar_t>(std::to_integer<unsigned>(data[2 * i]) |
                                      (std::to_integer<unsigned>(data[2 * i + 1]) << 8));
    if (!wideToAnsiExact(units)) return false;
  }
  return true;
}

// Lines turned into code-page bytes, each followed by CR LF, a block of
// lines at a time: one conversion for many lines, without holding the whole
// file twice. The bytes go into one buffer that the caller sized. When
// `exact`, a line is converted lossily only when it cannot be held exactly.
class CodePageLines {
 public:
  CodePageLines(std::string& bytes, bool exact) : exact_(exact), bytes_(bytes) {}

  // The text of a line goes into line(), then endLine() closes it; flush()
  // at the end.
  std::wstring& line() { return block_; }
  void endLine() {
    block_ += L"\r\n";
    ends_.push_back(block_.size());
    if (block_.size() >= kBlock) flush();
  }
  void add(std::wstring_view text) {
    block_ += text;
    endLine();
  }
  // The lines from here on are converted exactly (or not).
  void setExact(bool exact) {
    flush();
    exact_ = exact;
  }
  void flush() {
    if (block_.empty()) return;
    convert();
    block_.clear();
    ends_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;

  void convert() {
    std::optional<std::string> whole = exact_ ? wideToAnsiExact(block_) : wideToAnsiLossy(block_);
    if (whole) {
      bytes_ += *whole;
    } else {
      // Some line of the block cannot be held: each on its own.
      std::size_t start = 0;
      for (std::size_t end : ends_) {
        std::wstring_view line = std::wstring_view(block_).substr(start, end - 2 - start);
        auto bytes = wideToAnsiExact(line);
        bytes_ += bytes ? *bytes : wideToAnsiLossy(line);
        bytes_ += "\r\n";
        start = end;
      }
    }
  }

  bool exact_;
  std::string& bytes_;
  std::wstring block_;
  std::vector<std::size_t> ends_;  // where each line of the block ends, after its CR LF
};

bool writeText(std::wstring_view path, const std::string& bytes) {
  return files().writeFile(path, std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
}

// Days since 1970-01-01 and back, for stepping a name's time by a second.
long long daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

LocalTime civilFromSeconds(long long s) {
  long long z = (s >= 0 ? s : s - 86399) / 86400;
  long long secs = s - z * 86400;
  long long days = z;
  z += 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  LocalTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs / 60 % 60);
  t.second = static_cast<int>(secs % 60);
  t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return t;
}

// The name's date and time, when it ends in "Backup (YYYY-MM-DD HH,MM,SS)".
std::optional<std::pair<std::wstring, long long>> parseBackupName(std::wstring_view path) {
  constexpr std::wstring_view kTail = L"Backup (0000-00-00 00,00,00)";
  if (path.size() < kTail.size()) return std::nullopt;
  std::wstring_view tail = path.substr(path.size() - kTail.size());
  int f[6];
  if (std::swscanf(std::wstring(tail).c_str(), L"Backup (%4d-%2d-%2d %2d,%2d,%2d)", &f[0], &f[1], &f[2], &f[3], &f[4],
                   &f[5]) != 6)
    return std::nullopt;
  long long s = daysFromCivil(f[0], f[1], f[2]) * 86400 + f[3] * 3600 + f[4] * 60 + f[5];
  return std::pair{std::wstring(path.substr(0, path.size() - kTail.size())), s};
}

bool pairExists(std::wstring_view path) {
  std::wstring p(path);
  return files().exists(p + L".reg") || files().exists(p + L".qxreg");
}

}  // namespace

std::wstring RegBackUPCM::QuoteRegText(std::wstring_view text) {
  if (text == L"@") return L"@";
  std::wstring quoted = QString::QReplace(text, L"\\", L"\\\\");
  quoted = QString::QReplace(quoted, L"\"", L"\\\"");
  return L"\"" + quoted + L"\"";
}

std::wstring RegBackUPCM::BackupPath(std::wstring_view folder, const LocalTime& t) {
  wchar_t buf[64];
  std::swprintf(buf, 64, L"\\Backup (%04d-%02d-%02d %02d,%02d,%02d)", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return std::wstring(folder) + buf;
}

std::wstring RegBackUPCM::FreePairPath(std::wstring_view path) {
  if (!pairExists(path)) return std::wstring(path);
  // Two fixes in one second: the later one takes the next free second.
  auto parsed = parseBackupName(path);
  for (int step = 1; parsed && step <= 3600; ++step) {
    std::wstring candidate = parsed->first + BackupPath(L"", civilFromSeconds(parsed->second + step)).substr(1);
    if (!pairExists(candidate)) return candidate;
  }
  return {};
}

void RegBackUPCM::TextList::add(std::wstring_view text) {
  if (!spans_.empty() && (*this)[spans_.size() - 1] == text) {
    spans_.push_back(spans_.back());
    return;
  }
  spans_.push_back({texts_.size(), text.size()});
  texts_ += text;
}

void RegBackUPCM::TextList::clear() {
  texts_.clear();
  spans_.clear();
}

void RegBackUPCM::add(TextList& list, std::wstring_view text) {
  list.add(text);
  completeEntries();
}

void RegBackUPCM::completeEntries() {
  for (;;) {
    std::size_t i = kept_.size();
    for (auto* list : {&RootList, &SubKeyList, &ValueNameList, &ValueDataList, &RiskLevelList, &ErrorDescriptionList})
      if (list->size() <= i) return;
    BackupRecord::CaptureResult captured;
    if (hasPendingRaw_)
      captured.raw = pendingRaw_;
    else
      captured = reader_.Capture(RootList[i], SubKeyList[i], ValueNameList[i], pendingWholeKey_);
    auto& raw = captured.raw;
    // What is there but cannot be read cannot be brought back.
    bool kept = captured.readable;
    // Rows repeat their root, key, risk and problem texts: a text that
    // fitted in a row before fits again without another look.
    std::size_t field = 0;
    for (auto* list : {&RootList, &SubKeyList, &ValueNameList, &ValueDataList, &RiskLevelList, &ErrorDescriptionList}) {
      const std::size_t last = fitted_[field];
      bool fits = (last != SIZE_MAX && (list->shared(i, last) || (*list)[i] == (*list)[last])) || textFits((*list)[i]);
      if (fits) fitted_[field] = i;
      kept = kept && fits;
      ++field;
    }
    if (raw) kept = kept && dataFits(*raw, units_);
    raw_.push_back(std::move(raw));
    kept_.push_back(kept);
    pendingWholeKey_ = false;
    hasPendingRaw_ = false;
    pendingRaw_.reset();
  }
}

void RegBackUPCM::appendExportLines(std::wstring& lines, std::size_t i) const {
  lines += L'[';
  lines += RootList[i];
  lines += L'\\';
  lines += SubKeyList[i];
  lines += L']';
  const auto& raw = raw_[i];
  if (!raw) {
    // Nothing was read from the registry: the row's texts as a string value.
    lines += L"\r\n";
    lines += QuoteRegText(ValueNameList[i]);
    lines += L'=';
    lines += QuoteRegText(ValueDataList[i]);
    return;
  }
  for (auto& v : raw->values) {
    lines += L"\r\n";
    appendRegValue(lines, v.name, v.value);
  }
}

void RegBackUPCM::appendRecordLine(std::wstring& line, std::size_t i) const {
  const std::wstring_view sep = BackupRecord::kSeparatorV2;
  const std::wstring_view data = ValueDataList[i] == L"@" ? std::wstring_view() : std::wstring_view(ValueDataList[i]);
  const std::wstring_view fields[] = {RootList[i], SubKeyList[i],      ValueNameList[i],
                                      data,        RiskLevelList[i], ErrorDescriptionList[i]};
  for (auto& field : fields) {
    if (&field != fields) line += sep;
    line += field;
  }
  if (raw_[i]) {
    line += sep;
    BackupRecord::AppendEncodedRaw(line, *raw_[i]);
  }
}

// What the two files will take, near enough to size their buffers once:
// every text as one byte a character, the raw data as hex.
std::pair<std::size_t, std::size_t> RegBackUPCM::expectedSizes() const {
  std::size_t reg = 16, twin = 2048;
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    if (!kept_[i]) continue;
    const std::size_t texts = RootList[i].size() + SubKeyList[i].size() + ValueNameList[i].size();
    std::size_t raw = 0;
    if (raw_[i])
      for (auto& v : raw_[i]->values) raw += 4 * v.name.size() + 2 * v.value.data.size() + 16;
    reg += texts + ValueDataList[i].size() + raw / 4 + 16;
    twin += texts + ValueDataList[i].size() + RiskLevelList[i].size() + ErrorDescriptionList[i].size() + raw + 48;
  }
  return {reg, twin};
}

bool RegBackUPCM::DoBackUP() {
  written_.clear();
  reader_.Release();
  if (FilePath_.empty()) {
    messageBox(RegBrizel::LanguageTable[139], L"QV-Registry Code", kMbOk | kMbIconError);
    ReleaseLists();
    return false;
  }
  std::wstring path = replace_ ? FilePath_ : FreePairPath(FilePath_);
  if (path.empty()) {
    ReleaseLists();
    return false;
  }

  std::string exportBytes, twinBytes;
  {
    auto [regSize, twinSize] = expectedSizes();
    exportBytes.reserve(regSize);
    twinBytes.reserve(twinSize);
    // The header is only shown to a reader; the records must come back as
    // they were.
    CodePageLines exportText(exportBytes, true), twinText(twinBytes, false);
    exportText.add(L"REGEDIT4");
    for (auto& line : BackupHeader::Lines(system().localTime())) twinText.add(line);
    twinText.setExact(true);
    for (std::size_t i = 0; i < kept_.size(); ++i) {
      if (!kept_[i]) continue;
      appendExportLines(exportText.line(), i);
      exportText.endLine();
      appendRecordLine(twinText.line(), i);
      twinText.endLine();
      pump();
    }
    exportText.flush();
    twinText.flush();
  }

  const std::wstring regPath = path + L".reg", twinPath = path + L".qxreg";
  const std::wstring regTemp = regPath + L".tmp", twinTemp = twinPath + L".tmp";
  auto& fs = files();
  bool ok = writeText(regTemp, exportBytes) && writeText(twinTemp, twinBytes);
  // A rewrite that fails halfway puts the old twin back, so that the old
  // pair stays as it was.
  std::optional<std::vector<std::byte>> oldTwin;
  if (ok && replace_) oldTwin = fs.readFile(twinPath);
  // The twin goes into place first: the backup list finds backups by their
  // export files, so a backup shows only once both files are there.
  bool twinPlaced = ok && fs.moveFile(twinTemp, twinPath, replace_);
  ok = twinPlaced && fs.moveFile(regTemp, regPath, replace_);
  if (!ok) {
    fs.deleteFile(regTemp);
    fs.deleteFile(twinTemp);
    if (twinPlaced && !replace_) fs.deleteFile(twinPath);
    if (twinPlaced && oldTwin) fs.writeFile(twinPath, *oldTwin);
  } else {
    written_ = path;
  }
  ReleaseLists();
  return ok;
}

void RegBackUPCM::ReleaseLists() {
  reader_.Release();
  for (auto* list : {&RootList, &SubKeyList, &ValueNameList, &ValueDataList, &RiskLevelList, &ErrorDescriptionList})
    list->clear();
  fitted_.fill(SIZE_MAX);
  raw_.clear();
  FilePath_.clear();
  // kept_ stays so that the caller can ask which entries were backed up.
}
