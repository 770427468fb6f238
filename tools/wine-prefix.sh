#!/usr/bin/env bash
# Makes a private Wine prefix as the suite's programs expect to find it:
#   tools/wine-prefix.sh <prefix folder> <home folder>
# Drive Z: (Wine's link to the Linux root) is removed so that nothing the
# programs walk or delete can reach outside the prefix, and unmanaged windows
# keep hidden windows cheap when there is no window manager. Wine draws the
# caption buttons with its Marlett font (package fonts-wine), which this Wine
# looks for in the prefix's Fonts folder.
set -euo pipefail

prefix=$1
home=$2
mkdir -p "$home"
export WINEPREFIX=$prefix HOME=$home WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64

if [[ ! -f $prefix/system.reg ]]; then
  "$wine" wineboot -i >/dev/null 2>&1
fi
rm -f "$prefix/dosdevices/z:"
"$(dirname "$0")/wine-fonts.sh" "$prefix"
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
/usr/lib/wine/wineserver -w
