// A backup twin may be damaged or edited by hand: the restore manager's
// restore and delete walks must take any twin on the host's in-memory
// registry, writing and deleting only below the roots a scan examines.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/ui.h"
#include "regscrub/backup/RestoreSession.h"
#include "regscrub/core/Globals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::wstring folder = [] {
    platform::setMessageBoxHook([](const platform::MessageBoxRequest&) { return platform::kIdOk; });
    return std::wstring(L"C:\\fuzz_restore");
  }();
  auto& fs = platform::files();
  fs.createDirectories(folder);
  fs.writeFile(folder + L"\\Backup.reg", std::span<const std::byte>());
  fs.writeFile(folder + L"\\Backup.qxreg", std::span(reinterpret_cast<const std::byte*>(data), size));
  platform::host::memoryRegistry().clear();
  RestoreManager::RestoreSession session;
  if (session.Open(folder, L"Backup.reg")) {
    session.DoRestore();
    session.CheckAll(true);
    session.RestoreChecked();
    if (session.BackupFormat() == 2) session.DeleteAndUpdate(folder);
  }
  // The delete's own backups go, so that every run starts alike.
  if (auto list = fs.listDirectory(folder))
    for (auto& e : *list) fs.deleteFile(folder + L"\\" + e.name);
  return 0;
}
