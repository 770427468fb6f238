// Language files come from the program folder, where anyone may drop one:
// both readers must take any bytes without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/modLanguage.h"
#include "platform/codepage.h"
#include "regscrub/core/FileString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring text = platform::ansiToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::wstring> common(1000), regscrub(1201);
  modLanguage::ParseLanguageText(text, common);
  FileString::ParseLanguageText(text, regscrub);
  return 0;
}
