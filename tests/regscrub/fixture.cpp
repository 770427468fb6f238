/*
 * Puts process-wide settings into a known state for tests, and reads written files back as bytes
 * or text for comparison. UseFixedFacts belongs before the code under test, and RestoreFacts after
 * it.
 */
#include "fixture.h"

#include "platform/files.h"
#include "platform/winfacts.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"

namespace regscrub_test {

void UseFixedFacts() {
  RegBrizel_Main_ModuleM::SetProductConstants();
  RegBrizel::ProgramFolder = L"C:\\Program Files\\Zentravio";
  RegBrizel::ScanKind = 3;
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

// Withdraws only the Windows and locale facts; the program folder, scan kind and product constants
// keep their fixed values.
void RestoreFacts() { platform::setWindowsFacts(std::nullopt, std::nullopt); }

// A file that cannot be read gives the same empty result as an empty file.
std::vector<std::byte> ReadBytes(const std::wstring& path) {
  return platform::files().readFile(path).value_or(std::vector<std::byte>{});
}

// Copies the bytes undecoded, zeros included, because the length is passed along.
std::string AsText(const std::vector<std::byte>& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace regscrub_test
