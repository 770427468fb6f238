// startmgr's INI file lies beside the program, where anyone may change it:
// its reader, the snapshot's names and the options must take any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/codepage.h"
#include "startmgr/core/IniFile.h"
#include "startmgr/core/Options.h"
#include "startmgr/core/Snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::wstring text = platform::ansiToWide(bytes);
  auto lines = IniText::Lines(bytes);
  for (auto& key : IniText::Keys(lines, Snapshot::kCurrentUser)) {
    std::wstring name = Snapshot::DecodeName(key);
    IniText::Find(lines, Snapshot::kCurrentUser, Snapshot::EncodeName(name));
  }
  Options::RefreshInterval(IniText::Find(lines, L"Other", L"Speed").value_or(L""));
  IniText::Set(lines, L"AllUsers", {{Snapshot::EncodeName(text.substr(0, 40)), L"x"}});
  return 0;
}
