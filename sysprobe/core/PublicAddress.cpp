/*
 * Finds the machine's public address by fetching a page and picking a quoted address out of its
 * text. GetPublicAddress takes the page from AddressPage, passes it to FetchPublicAddress, and
 * puts the failure text in place of a missing result. ParseAddressPage accepts the quoted text
 * only if IsAddressText knows it as IPv4 or IPv6, so other page content is not shown as an
 * address.
 */
#include "sysprobe/core/PublicAddress.h"

#include "common/SettingsStore.h"
#include "platform/probe.h"

namespace {

bool IsIPv4(std::string_view s) {
  int parts = 0;
  std::size_t i = 0;
  while (true) {
    std::size_t start = i;
    unsigned value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 3) value = value * 10 + (s[i++] - '0');
    std::size_t len = i - start;
    // Rejects an empty part, a part above 255 and a leading zero: "0" passes, "01" does not.
    if (len == 0 || value > 255 || (len > 1 && s[start] == '0')) return false;
    ++parts;
    if (i == s.size()) return parts == 4;
    // A fourth digit in a part also ends up here, since the scan stops after three and the next
    // character is then no dot.
    if (s[i] != '.' || parts == 4) return false;
    ++i;
  }
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsIPv6(std::string_view s) {
  // 45 characters is the longest form: six groups of four digits with their colons (30) and a
  // 15-character IPv4 tail.
  if (s.size() < 2 || s.size() > 45) return false;
  int groups = 0;
  bool compressed = false;
  std::size_t i = 0;
  if (s.substr(0, 2) == "::") {
    compressed = true;
    i = 2;
    if (i == s.size()) return true;
  } else if (s[0] == ':') {
    return false;
  }
  while (i < s.size()) {
    std::size_t start = i;
    while (i < s.size() && IsHex(s[i]) && i - start < 4) ++i;
    if (i < s.size() && s[i] == '.') {  // a dotted IPv4 tail takes two groups
      if (!IsIPv4(s.substr(start))) return false;
      groups += 2;
      i = s.size();
      break;
    }
    if (i == start) return false;
    ++groups;
    if (i == s.size()) break;
    if (s[i] != ':') return false;
    ++i;
    if (i < s.size() && s[i] == ':') {
      if (compressed) return false;
      compressed = true;
      ++i;
      if (i == s.size()) break;
    } else if (i == s.size()) {
      return false;  // a single trailing colon
    }
  }
  // A "::" has to stand for at least one group, so seven written groups are the most beside it;
  // without it all eight must be there.
  return compressed ? groups <= 7 : groups == 8;
}

}  // namespace

bool IsAddressText(std::string_view text) { return IsIPv4(text) || IsIPv6(text); }

std::optional<std::wstring> ParseAddressPage(std::string_view page) {
  auto marker = page.find("var ip =");
  if (marker == std::string_view::npos) return std::nullopt;
  auto open = page.find('\'', marker + 1);
  if (open == std::string_view::npos) return std::nullopt;
  auto close = page.find('\'', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  auto address = page.substr(open + 1, close - open - 1);
  if (!IsAddressText(address)) return std::nullopt;
  // Widening character by character is exact here, since an accepted address holds only ASCII
  // digits, letters, dots and colons.
  return std::wstring(address.begin(), address.end());
}

std::wstring AddressPage() {
  auto page = SettingsStore::GetSetting(kAddressPageSetting[0], kAddressPageSetting[1], kAddressPageSetting[2]);
  return page.empty() ? std::wstring(kDefaultAddressPage) : page;
}

std::wstring AddressFailureText(const std::vector<std::wstring>& lang) {
  return L"Zentravio Vantori " + (lang.size() > 941 ? lang[941] : std::wstring());
}

std::optional<std::wstring> FetchPublicAddress(const std::wstring& url) {
  auto page = platform::probe().fetchPage(url, kAddressPageTimeoutMs, kAddressPageMaxBytes);
  if (!page.body) return std::nullopt;
  return ParseAddressPage(*page.body);
}

std::wstring GetPublicAddress(const std::vector<std::wstring>& lang) {
  return FetchPublicAddress(AddressPage()).value_or(AddressFailureText(lang));
}
