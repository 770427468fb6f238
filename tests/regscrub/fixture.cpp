#include "fixture.h"

#include "platform/files.h"
#include "platform/winfacts.h"
#include "regscrub/core/Globals.h"

namespace regscrub_test {

void UseFixedFacts() {
  using namespace RegBrizel;
  MakerName = L"Zentravio";
  ProductName = L"regscrub";
  ProductTitle = L"regscrub";
  ProductVersion = L"5.0";
  ProductBuild = L"190908";
  ScanEngineVersion = L"1.20";
  SiteAddress = L"http://www.zentravio.example/regscrub";
  SupportAddress = L"support@zentravio.example";
  ProgramFolder = L"C:\\Program Files\\Zentravio";
  ScanKind = 3;
  // English Windows XP Professional, service pack 3.
  platform::WindowsVersion v{.queried = true, .platformId = platform::kPlatformNt, .major = 5, .minor = 1,
                             .build = 2600, .servicePackText = L"Service Pack 3", .extended = true,
                             .servicePackMajor = 3, .servicePackMinor = 0, .suiteMask = 0x100};
  platform::LocaleFacts l{L"English", L"United States",
                          {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"},
                          {L"January", L"February", L"March", L"April", L"May", L"June", L"July", L"August",
                           L"September", L"October", L"November", L"December"}};
  platform::setWindowsFacts(v, l);
}

void RestoreFacts() { platform::setWindowsFacts(std::nullopt, std::nullopt); }

std::vector<std::byte> ReadBytes(const std::wstring& path) {
  return platform::files().readFile(path).value_or(std::vector<std::byte>{});
}

std::string AsText(const std::vector<std::byte>& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace regscrub_test
