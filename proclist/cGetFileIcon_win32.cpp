#include "proclist/cGetFileIcon_win32.h"

#include <shellapi.h>


int cGetFileIcon::Icon(const std::wstring& file) {
  std::wstring key = file;
  CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
  if (auto found = byPath_.find(key); found != byPath_.end()) return found->second;
  ++queries_;
  SHFILEINFOW info{};
  int index = -1;
  if (SHGetFileInfoW(file.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON) && info.hIcon) {
    index = list_.add(info.hIcon);
    DestroyIcon(info.hIcon);
  }
  byPath_[key] = index;
  return index;
}
