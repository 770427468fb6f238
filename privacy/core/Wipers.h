#pragma once
// Overwriting files before they are deleted, so that what they held cannot
// be read back from the disk. A file whose overwrite fails is reported and
// kept, never deleted unwiped. Files are written in blocks, and every pass
// is flushed to the disk before the next one.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "privacy/core/CleanOutcome.h"

namespace Wipers {

// Bytes written per call.
inline constexpr std::size_t kBlockSize = 4096;
// Passes of "#" characters that OverwriteAndDelete writes.
inline constexpr int kHashPasses = 11;

// One pass of random characters (codes 2 to 61) over the whole file, which
// keeps its size; then the delete. An empty file is deleted at once.
CleanOutcome WipeFile(std::wstring_view path);
// WipeFile on every file directly in the folder (normal, read-only, archive
// and hidden ones; system files and subfolders are left alone). A folder
// that the shredder's rule refuses (SafePaths::ForShredding) is not
// touched.
CleanOutcome WipeFolderFiles(std::wstring_view folder);
// Eleven passes of "#" blocks over the whole file, letting window messages
// run after each block and each pass; then the delete.
CleanOutcome OverwriteAndDelete(std::wstring_view path);
// Overwrites and deletes every file of the folder and of the folders below
// it, and removes those folders once they are empty. The folder itself
// stays. A folder that RefusedFolder names is not touched, and the outcome
// says which and why.
CleanOutcome WipeFolder(std::wstring_view folder);

// Why a folder is not wiped, or nullopt when it may be (or is not there):
// only a temporary, cookie, cache or history folder is, as
// SafePaths::ForTraceFolder decides after resolving it.
std::optional<std::wstring> RefusedFolder(std::wstring_view folder);

// Tests watch each file just before it is deleted (its overwritten content
// is still there); an empty function removes the hook.
void setBeforeDeleteHook(std::function<void(std::wstring_view path)> hook);

}  // namespace Wipers
