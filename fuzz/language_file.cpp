// Language files come from the program folder, where anyone may drop one:
// every reader must take any bytes without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/modLanguage.h"
#include "platform/codepage.h"
#include "privacy/core/LangM.h"
#include "regscrub/core/FileString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring text = platform::ansiToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::wstring> common(1000), regscrub(1201);
  modLanguage::ParseLanguageText(text, common);
  FileString::ParseLanguageText(text, regscrub);
  LangM::RangeTable privacy(401, 500), tweaker(200, 300);
  LangM::ParseRange(text, privacy);
  LangM::ParseRange(text, tweaker);
  return 0;
}
