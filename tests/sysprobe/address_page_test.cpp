/*
 * Feeds page texts through ParseAddressPage, which gives the quoted address or nullopt, then
 * checks that AddressFailureText joins a fixed prefix to one entry of a language table; no network
 * or window is involved.
 */
#include <gtest/gtest.h>

#include "sysprobe/core/PublicAddress.h"

namespace {

TEST(AddressPage, TakesTheQuotedAddressAfterTheMarker) {
  struct {
    const char* page;
    // The address comes back exactly as the page spells it, so an IPv6 form with an embedded IPv4
    // part is not rewritten.
    std::optional<std::wstring> address;
  } cases[] = {
      {"<script>var ip = '203.0.113.7';</script>", L"203.0.113.7"},
      {"var ip ='198.51.100.255'", L"198.51.100.255"},
      {"x\r\nvar ip = '2001:db8::1';\r\n", L"2001:db8::1"},
      {"var ip = '::ffff:192.0.2.1'", L"::ffff:192.0.2.1"},
      {"var ip = '1:2:3:4:5:6:7:8'", L"1:2:3:4:5:6:7:8"},
      {"Var ip = '203.0.113.7'", std::nullopt},  // the marker is matched with case
      {"var ip = 203.0.113.7", std::nullopt},
      {"var ip = '203.0.113.7", std::nullopt},
      {"var ip = ''", std::nullopt},
      // Only an address is shown, never other text that the page carries.
      {"var ip = '<b>hello</b>'", std::nullopt},
      {"var ip = '256.1.1.1'", std::nullopt},
      {"var ip = '1.2.3'", std::nullopt},
      {"var ip = '1.2.3.4.5'", std::nullopt},
      {"var ip = '01.2.3.4'", std::nullopt},
      {"var ip = '1:2:3:4:5:6:7:8:9'", std::nullopt},
      {"var ip = '1::2::3'", std::nullopt},
      {"var ip = 'fe80::1%eth0'", std::nullopt},
      {"", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(ParseAddressPage(c.page), c.address) << c.page;
}

TEST(AddressPage, FailureTextCarriesEntry941) {
  // A thousand empty entries make index 941 valid. With that entry still empty, the result is the
  // bare prefix, including its trailing blank.
  std::vector<std::wstring> lang(1000);
  EXPECT_EQ(AddressFailureText(lang), L"Zentravio Vantori ");
  lang[941] = L"can't get your WAN address.";
  EXPECT_EQ(AddressFailureText(lang), L"Zentravio Vantori can't get your WAN address.");
}

}  // namespace
