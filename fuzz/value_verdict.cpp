// A registry value is outside input: whatever its type and bytes, the chain
// from its data to the text the scan shows, the path that text names and
// the verdict on it must take it without fault. The first four bytes are
// the type, the rest the data; the data's text is also tried as a name.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "regscrub/core/HitClassifier.h"
#include "regscrub/core/ScanCategories.h"
#include "regscrub/engine/RegBrizel_ScanEngCM.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::uint32_t type = data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
  std::vector<std::byte> bytes(reinterpret_cast<const std::byte*>(data) + 4, reinterpret_cast<const std::byte*>(data) + size);
  const std::wstring text = RegBrizel_ScanEngCM::ValueDataToText(type % 12, bytes);
  RegBrizel_ScanEngineM::ResolveFilePath(text);
  RegBrizel_ScanEngineM::TakeLastDrivePath(text);
  RegBrizel_ScanEngineM::ExpandEnvPlaceholders(text);
  static const scan::HitClassifier classifier({L"IGNORED", L"  "}, L"C:\\WINDOWS");
  struct Place {
    const wchar_t* root;
    const wchar_t* key;
    int category;
  };
  static const Place places[] = {
      {L"HKEY_CURRENT_USER", L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 1},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDlls", 2},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\X", 4},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 6},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows\\Help", 7},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Shared Tools\\X", 10},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", 11},
      {L"HKEY_CLASSES_ROOT", L"CLSID\\{1}\\InprocServer32", 12},
      {L"HKEY_CURRENT_USER", L"SOFTWARE\\Vendor", scan::kDeepScanCategory},
  };
  for (auto& p : places)
    for (std::int32_t found : {1, 2}) classifier.classify({p.root, p.key, text, text, found}, p.category);
  return 0;
}
