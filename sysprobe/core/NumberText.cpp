/*
 * Turns numbers into wide text using separators that the caller passes in a NumberFormat. User
 * fills that format from the locale facts and keeps the built-in separator wherever a query gives
 * nothing. GroupedNumber and GroupedCount share Group for the whole part, while KilobytesGeneral
 * divides by hand and leaves it ungrouped.
 */
#include "sysprobe/core/NumberText.h"

#include <cmath>
#include <cstdio>

#include "sysprobe/core/GetInfomation.h"

NumberFormat NumberFormat::User() {
  GetInfomation facts;
  NumberFormat f;
  if (auto t = facts.GetThousandSeparator(); !t.empty()) f.thousands = t;
  if (auto d = facts.GetDecimalSeparator(); !d.empty()) f.decimal = d;
  return f;
}

namespace {

std::wstring Group(const std::string& digits, const NumberFormat& format) {
  std::wstring out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where a multiple of three digits is left: "1234567" gets one before
    // index 1 (six left) and index 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += format.thousands;
    out += static_cast<wchar_t>(digits[i]);
  }
  return out;
}

}  // namespace

std::wstring GroupedNumber(double value, int decimals, const NumberFormat& format) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
  std::string text = buffer;
  auto dot = text.find('.');
  // The sign depends on the printed digits, so -0.004 with two decimals gives "0.00" without a
  // minus.
  std::wstring out = value < 0 && text.find_first_not_of("0.") != std::string::npos ? L"-" : L"";
  out += Group(text.substr(0, dot), format);
  if (dot != std::string::npos) {
    out += format.decimal;
    for (char c : text.substr(dot + 1)) out += static_cast<wchar_t>(c);
  }
  return out;
}

std::wstring GroupedCount(std::uint64_t value, const NumberFormat& format) {
  return Group(std::to_string(value), format);
}

std::wstring KilobytesGeneral(std::uint64_t bytes, const NumberFormat& format) {
  std::wstring out = std::to_wstring(bytes / 1024);
  std::uint64_t rest = bytes % 1024;
  if (rest == 0) return out;
  // rest / 1024 has at most ten decimal digits, all exact.
  std::wstring fraction;
  // Long division: for 1536 bytes rest is 512, 5120 / 1024 gives the digit 5, and the remainder 0
  // ends the loop at "1", separator, "5".
  for (int i = 0; i < 10 && rest; ++i) {
    rest *= 10;
    fraction += static_cast<wchar_t>(L'0' + rest / 1024);
    rest %= 1024;
  }
  return out + format.decimal + fraction;
}
