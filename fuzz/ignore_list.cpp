// The ignore list is a text file in the program folder that anyone may
// edit: its loader and the scan's test of a name against the entries must
// take any bytes. What the loader keeps is what its editor would accept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/files.h"
#include "platform/host.h"
#include "regscrub/core/HitClassifier.h"
#include "regscrub/core/IgnoreList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::wstring folder = [] {
    platform::files().createDirectories(L"C:\\fuzz_ignore");
    return std::wstring(L"C:\\fuzz_ignore");
  }();
  platform::files().writeFile(folder + L"\\Ignore.txt", std::span(reinterpret_cast<const std::byte*>(data), size));
  IgnoreList list(folder);
  list.Load();
  IgnoreList again(folder);
  for (auto& entry : list.Entries())
    if (again.Add(entry) != IgnoreList::AddResult::Added) std::abort();
  scan::HitClassifier classifier(list.Entries(), L"C:\\WINDOWS");
  for (const wchar_t* name : {L"", L"a", L"Run value", L"C:\\Program Files\\Tool\\tool.exe"}) classifier.IsIgnored(name);
  for (auto& entry : list.Entries())
    if (!classifier.IsIgnored(L"x" + entry + L"y")) std::abort();
  return 0;
}
