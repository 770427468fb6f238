#pragma once
// The shell's icon of a file, kept once per full path: two processes of
// one program file share one picture of the image list, and a program seen
// in an earlier scan is not asked for again.

#include <map>
#include <string>

#include "forms/CommonControls.h"

class cGetFileIcon {
 public:
  explicit cGetFileIcon(forms::ImageList& list) : list_(list) {}
  // The index in the image list of the file's small icon; -1 when the shell
  // has none for it.
  int Icon(const std::wstring& file);
  // Shell queries made so far.
  int queries() const { return queries_; }

 private:
  forms::ImageList& list_;
  std::map<std::wstring, int> byPath_;  // upper-cased full path
  int queries_ = 0;
};
