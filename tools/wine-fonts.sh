#!/usr/bin/env bash
# Puts Wine's Marlett font (package fonts-wine), with which Wine draws the
# symbols of caption buttons, into a prefix's Fonts folder: this Wine looks
# for its own fonts there and, without it, the buttons read "0 1 r".
#   tools/wine-fonts.sh <prefix folder>
set -euo pipefail
fonts=$1/drive_c/windows/Fonts
mkdir -p "$fonts"
if [[ -f /usr/share/wine/fonts/marlett.ttf && ! -e $fonts/marlett.ttf ]]; then
  ln -s /usr/share/wine/fonts/marlett.ttf "$fonts/marlett.ttf"
fi
