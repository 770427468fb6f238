// Backup twins may be damaged or edited by hand: the reader must take any
// bytes, and a raw capture it accepts must encode back to the same capture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/codepage.h"
#include "platform/ui.h"
#include "regscrub/backup/BackupTwinReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = [] {
    // The field splitter reports missing fields in a message box.
    platform::setMessageBoxHook([](const platform::MessageBoxRequest&) { return platform::kIdOk; });
    return true;
  }();
  (void)quiet;
  std::wstring text = platform::ansiToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  int format = BackupTwinReader::DetectBackupFormat(text);
  for (int f : {format, 1, 2}) {
    for (auto& row : BackupTwinReader::LoadBackup(text, f)) {
      if (!row.raw) continue;
      auto again = BackupRecord::DecodeRaw(BackupRecord::EncodeRaw(*row.raw));
      if (!again || again->wholeKey != row.raw->wholeKey || again->values.size() != row.raw->values.size()) std::abort();
      for (std::size_t i = 0; i < again->values.size(); ++i)
        if (again->values[i].name != row.raw->values[i].name ||
            again->values[i].value.type != row.raw->values[i].value.type ||
            again->values[i].value.data != row.raw->values[i].value.data)
          std::abort();
    }
  }
  return 0;
}
