/*
 * Loads the named file and shows it as the picture, leaving the playing state unchanged.
 */
#include "regscrub/AnimationView_win32.h"

#include "regscrub/PictureFile_win32.h"

void AnimationView::setFileName(const std::wstring& path) { setPicture(PictureFile::Load(path)); }
