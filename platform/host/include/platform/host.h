#pragma once
// The host build's stand-ins for Windows: an in-memory registry, drive
// letters mapped to POSIX folders, settable system facts, and recorded
// message boxes. Tests reach them through these accessors.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace platform::host {

class MemoryRegistry : public Registry {
 public:
  MemoryRegistry();
  ~MemoryRegistry() override;

  long openKey(RegHandle parent, std::wstring_view path, RegAccess access, RegHandle& out) override;
  long createKey(RegHandle parent, std::wstring_view path, RegHandle& out) override;
  long closeKey(RegHandle key) override;
  long enumKey(RegHandle key, std::uint32_t index, std::size_t maxNameChars, std::wstring& name) override;
  long enumValue(RegHandle key, std::uint32_t index, std::size_t maxNameChars, std::wstring& name,
                 RegValueData& value) override;
  long queryValue(RegHandle key, std::wstring_view name, RegValueData& value, bool wantData) override;
  long setValue(RegHandle key, std::wstring_view name, std::uint32_t type, std::span<const std::byte> data) override;
  long deleteValue(RegHandle key, std::wstring_view name) override;
  long deleteKey(RegHandle parent, std::wstring_view path) override;

  // Removes every key and value below the roots.
  void clear();
  // Loads a REGEDIT4 (or version 5) text into the registry; false when the
  // text has errors.
  bool loadText(std::wstring_view regText);
  // The whole registry as REGEDIT4 text, root by root.
  std::wstring saveText();
  // Makes the key deny access (open fails with 5), to test that callers
  // skip what they cannot read.
  void denyAccess(RegHandle root, std::wstring_view path, bool deny = true);
  std::size_t openHandleCount() const;

 private:
  struct Node;
  // An open handle: the key it names (kept alive while the handle is open,
  // also when the key is deleted) and how often its slot was reused, so
  // that a closed handle stays invalid.
  struct Slot {
    std::shared_ptr<Node> node;
    std::uint32_t generation = 0;
  };
  // The owner of the key at `path` below `parent` (pointing into the tree
  // or the handle table: valid until either changes), or null with `rc`.
  const std::shared_ptr<Node>* resolve(RegHandle parent, std::wstring_view path, bool create, long& rc,
                                       bool honourDenied = true);
  const std::shared_ptr<Node>* ownerOf(RegHandle h) const;
  Node* nodeOf(RegHandle h) const;
  RegHandle openHandle(std::shared_ptr<Node> owner);
  void release(std::size_t slot);
  std::shared_ptr<Node> roots_[7];
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t openHandles_ = 0;
  std::wstring folded_;  // a path element upper-cased, for the lookup
  // The subkey enumerated last (compared, never followed: the key may be
  // gone since).
  const Node* lastEnumerated_ = nullptr;
  std::size_t lastIndex_ = 0;
  // Likewise the value read last.
  const Node* lastQueried_ = nullptr;
  std::size_t lastValue_ = 0;
};

class MappedFileSystem : public FileSystem {
 public:
  std::uint32_t attributes(std::wstring_view path) override;
  bool setAttributes(std::wstring_view path, std::uint32_t attributes) override;
  bool createDirectory(std::wstring_view path) override;
  bool removeDirectory(std::wstring_view path) override;
  bool deleteFile(std::wstring_view path) override;
  std::optional<std::vector<std::byte>> readFile(std::wstring_view path) override;
  bool writeFile(std::wstring_view path, std::span<const std::byte> data) override;
  bool moveFile(std::wstring_view from, std::wstring_view to, bool replace) override;
  std::optional<std::vector<DirEntry>> listDirectory(std::wstring_view folder) override;
  std::optional<DirEntry> entryInfo(std::wstring_view path) override;
  std::unique_ptr<InPlaceFile> openInPlace(std::wstring_view path) override;
  DriveType driveType(wchar_t letter) override;
  bool driveReady(wchar_t letter) override;
  // The mapped drives, in letter order.
  std::wstring logicalDrives() override;

  // Drive `letter` is the POSIX folder `root`; `ready` false makes it a
  // drive without a medium.
  void mapDrive(wchar_t letter, std::filesystem::path root, DriveType type = DriveType::Fixed, bool ready = true);
  void unmapDrive(wchar_t letter);
  // Read-only files and folders refuse writes (POSIX permissions do not
  // stop root, so the host keeps its own list).
  void makeUnwritable(std::wstring_view path, bool unwritable = true);
  // The POSIX path of a Windows path, following the case-insensitive
  // names of what exists; nullopt when its drive is not mapped or the path
  // is malformed.
  std::optional<std::filesystem::path> toHost(std::wstring_view path);
  // The Windows path of a POSIX path that lies in a mapped drive; nullopt
  // when it lies outside all of them.
  std::optional<std::wstring> fromHost(const std::filesystem::path& path);

 private:
  struct Drive {
    std::filesystem::path root;
    DriveType type;
    bool ready;
  };
  std::map<wchar_t, Drive> drives_;
  std::vector<std::wstring> unwritable_;
  bool writable(std::wstring_view path);
};

class FakeSystem : public System {
 public:
  FakeSystem();
  std::wstring folder(Folder which) override;
  std::optional<std::wstring> environment(std::wstring_view name) override;
  LocalTime localTime() override;
  LocalTime localTimeOf(std::int64_t unixSeconds) override;
  std::uint64_t tickCount() override;

  void setFolder(Folder which, std::wstring path);
  void setEnvironment(std::wstring name, std::optional<std::wstring> value);
  void setLocalTime(LocalTime t);
  // Local time as UTC plus this many minutes, without daylight saving;
  // nullopt goes back to the machine's own zone.
  void setUtcOffset(std::optional<int> minutes) { utcOffset_ = minutes; }

 private:
  std::map<Folder, std::wstring> folders_;
  std::map<std::wstring, std::wstring> env_;  // upper-cased names
  std::optional<LocalTime> time_;
  std::optional<int> utcOffset_;
};

// Records what the programs ask the shell to open and the sounds they play.
class RecordingShell : public Shell {
 public:
  bool open(const ShellRequest& request) override;
  // Deletes through the mapped files: with kFofAllowUndo the file moves
  // into recycleBin(), else it is gone. Each request is recorded.
  ShellDeleteResult deleteFile(std::wstring_view path, unsigned flags) override;
  struct DeleteRequest {
    std::wstring path;
    unsigned flags;
  };
  std::vector<DeleteRequest> deleted;
  // Answers the confirmation that flags without kFofNoConfirmation ask for.
  bool confirmAnswer = true;
  // Drives without a recycle bin: kFofAllowUndo deletes for good.
  bool noRecycleBin = false;
  // The POSIX folder that stands for the recycle bin.
  static std::filesystem::path recycleBin();
  bool playSound(std::wstring_view path) override;
  bool shutdownWindows() override;
  std::vector<ShellRequest> opened;
  std::vector<std::wstring> played;
  int shutdowns = 0;
};

MemoryRegistry& memoryRegistry();
RecordingShell& recordingShell();
MappedFileSystem& mappedFiles();
FakeSystem& fakeSystem();
// A fresh folder for this process, removed at exit; drive C: is mapped to
// its subfolder "C" from the start.
const std::filesystem::path& scratchRoot();
// The message boxes shown so far (when no hook answered them).
std::vector<MessageBoxRequest>& shownMessages();

// The files that were handed to the delete at the next start of Windows.
std::vector<std::wstring>& scheduledDeletes();

}  // namespace platform::host
