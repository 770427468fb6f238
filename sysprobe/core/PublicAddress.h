#pragma once
// The machine's public address, read from a page that reports the caller's
// address ("var ip = '203.0.113.7'"), and the page's setting.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::wstring_view kAddressPageSetting[] = {L"Zentravio", L"sysprobe", L"AddressPage"};
inline constexpr std::wstring_view kDefaultAddressPage =
    L"http://www.zentravio.example/resources/tools/getpublicip.shtml";
// The whole fetch gives up after this, and an address page is small.
inline constexpr unsigned kAddressPageTimeoutMs = 10000;
inline constexpr std::size_t kAddressPageMaxBytes = 16 * 1024;

// True for a dotted IPv4 address ("203.0.113.7") or an IPv6 address text.
bool IsAddressText(std::string_view text);
// The address quoted after the marker "var ip =" (exact case); nullopt when
// the marker or a quote is missing or the quoted text is no address.
std::optional<std::wstring> ParseAddressPage(std::string_view page);

// The page named by the setting (the default page when it is empty).
std::wstring AddressPage();
// The public address as the page tells it; nullopt when the page cannot be
// fetched in time or holds no address. It may take up to the timeout: the
// window runs it on a worker thread.
std::optional<std::wstring> FetchPublicAddress(const std::wstring& page);
// The public address, or the failure text: "Zentravio Vantori " and entry
// 941.
std::wstring GetPublicAddress(const std::vector<std::wstring>& lang);
std::wstring AddressFailureText(const std::vector<std::wstring>& lang);
