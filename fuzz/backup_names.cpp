// Backup file names come from the backup folder, where anyone may put a
// file: the date text of the list, the twin's name and the next free name
// of a pair must take any name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/codepage.h"
#include "regscrub/backup/BackupList.h"
#include "regscrub/backup/BackupTwinReader.h"
#include "regscrub/backup/RegBackUPCM.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring name = platform::ansiToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  BackupList::DateText(name);
  std::wstring twin = BackupTwinReader::TwinPath(L"C:\\fuzz_names", name);
  if (!twin.ends_with(BackupTwinReader::kTwinExtension)) std::abort();
  RegBackUPCM::FreePairPath(L"C:\\fuzz_names\\" + name);
  return 0;
}
