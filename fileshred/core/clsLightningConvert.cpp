// The registry class's conversions, which touch no registry, and its
// failure report: the error texts and the log file.

#include <span>
#include <stdexcept>
#include <string>

#include "fileshred/core/clsLightning.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/localformat.h"
#include "platform/system.h"

namespace {

struct ErrorRow {
  long code;
  const wchar_t* text;
};

// The text after "Error: " and the code.
constexpr ErrorRow kErrorTexts[] = {
    {1, L" Bad Database. The database is invalid"},
    {2, L" Bad Key Name. Key is corrupt or does not exist"},
    {3, L" Key Locked. The key requested does not exist"},
    {4, L" Failed Read. The key requested can not be read accessed"},
    {5, L" Failed Write. The key requested can not be write accessed"},
    {6, L" Out Of Memory. The process has exceeded its memory allocation"},
    {7, L" Work Area Invalid. The process work area appears to be corrupt"},
    {8, L" Access Is Denied. Access to this key has been denied"},
    {87, L" Invalid Parameters. The call parameters passed are invalid"},
    {234, L" More Data. The container has more data"},
    {259, L" No More Items. No more items for this query"},
};

// Four characters whose codes are the given bytes, through the code page.
std::wstring byteCharacters(const unsigned char (&bytes)[4]) {
  return platform::ansiToWide(std::string_view(reinterpret_cast<const char*>(bytes), 4));
}

}  // namespace

std::wstring clsLightning::Error_Text(long code) {
  for (const ErrorRow& row : kErrorTexts)
    if (row.code == code) return L"Error: " + std::to_wstring(code) + row.text;
  return L"Error: An Unknown Error has occured";
}

void clsLightning::Report_Error(long code, std::wstring_view routine, std::wstring_view key) {
  const std::wstring text = Error_Text(code);
  if (Intercept_)
    Write_Log(L"Description: " + text + L" Routine: " + std::wstring(routine) + L" Location: " + std::wstring(key));
  if (Notify_ && ErrorCond) ErrorCond(std::wstring(routine), std::wstring(key), text);
}

void clsLightning::Write_Log(std::wstring_view text) {
  // A log that cannot be written is no reason for the caller to fail.
  try {
    auto& system = platform::system();
    const platform::LocalTime now = system.localTime();
    const std::wstring line =
        platform::shortDateText(now) + L" " + platform::timeText(now) + L"\t" + std::wstring(text) + L"\r\n";
    const std::string bytes = platform::wideToAnsiLossy(line);
    platform::files().appendFile(system.folder(platform::Folder::ProgramFolder) + L"\\err.log",
                                 std::as_bytes(std::span(bytes.data(), bytes.size())));
  } catch (...) {
  }
}

std::wstring clsLightning::Trim_Null(std::wstring& Item) {
  if (auto nul = Item.find(L'\0'); nul != std::wstring::npos) Item.erase(nul);
  return Item;
}

std::uint8_t clsLightning::Low_Byte(std::int16_t value) { return static_cast<std::uint16_t>(value) & 0xFF; }

std::uint8_t clsLightning::High_Byte(std::int16_t value) { return static_cast<std::uint16_t>(value) >> 8; }

std::int16_t clsLightning::Make_Integer(std::uint8_t low, std::uint8_t high) {
  // A high byte with its top bit set gives the negative value of the bits.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
}

std::int16_t clsLightning::Make_LEndian16(std::int16_t iVal) { return Make_Integer(High_Byte(iVal), Low_Byte(iVal)); }

std::wstring clsLightning::Make_LEndian32(std::int32_t lVal) {
  const auto v = static_cast<std::uint32_t>(lVal);
  const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  return byteCharacters(bytes);
}

std::wstring clsLightning::Make_BEndian32(std::int32_t lVal) {
  const auto v = static_cast<std::uint32_t>(lVal);
  const unsigned char bytes[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                  static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
  return byteCharacters(bytes);
}

clsLightning::Bytes clsLightning::Convert_Unicode(std::wstring_view sWord) {
  auto ansi = platform::wideToAnsiExact(sWord);
  if (!ansi) return {};
  return Bytes(ansi->begin(), ansi->end());
}

clsLightning::Bytes clsLightning::Convert_Byte(std::wstring_view) { return {}; }

clsLightning::Currency clsLightning::Convert_Curr(std::wstring_view sValue) {
  while (!sValue.empty() && sValue.front() == L' ') sValue.remove_prefix(1);
  while (!sValue.empty() && sValue.back() == L' ') sValue.remove_suffix(1);
  const bool negative = !sValue.empty() && sValue.front() == L'-';
  if (negative) sValue.remove_prefix(1);
  if (sValue.empty()) throw std::invalid_argument("Convert_Curr: no digits");
  // Read as ten-thousandths, the digits make the raw integer itself.
  std::uint64_t raw = 0;
  for (wchar_t c : sValue) {
    if (c < L'0' || c > L'9') throw std::invalid_argument("Convert_Curr: not a whole number");
    const unsigned digit = static_cast<unsigned>(c - L'0');
    if (raw > (static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0) - digit) / 10)
      throw std::out_of_range("Convert_Curr: beyond 64 bits");
    raw = raw * 10 + digit;
  }
  return Currency{negative ? static_cast<std::int64_t>(0 - raw) : static_cast<std::int64_t>(raw)};
}

std::wstring clsLightning::Convert_Text(Currency cValue) {
  const bool negative = cValue.Raw < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cValue.Raw)
                                           : static_cast<std::uint64_t>(cValue.Raw);
  std::wstring text = std::to_wstring(magnitude / 10000);
  std::wstring fraction = std::to_wstring(10000 + magnitude % 10000).substr(1);
  while (!fraction.empty() && fraction.back() == L'0') fraction.pop_back();
  if (!fraction.empty()) text += L"." + fraction;
  return negative ? L"-" + text : text;
}
