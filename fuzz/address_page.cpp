// The public-address page comes from the network: its parser must take any
// bytes without fault, and whatever it returns must be an address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sysprobe/core/PublicAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view page(reinterpret_cast<const char*>(data), size);
  if (auto address = ParseAddressPage(page)) {
    std::string narrow(address->begin(), address->end());
    if (!IsAddressText(narrow)) std::abort();
  }
  IsAddressText(page);
  return 0;
}
