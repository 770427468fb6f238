#!/usr/bin/env bash
# Builds the program folder, installs it into the user's own Wine prefix
# (~/.local/share/zentravio) and starts suitehub from there. Without a
# display it starts a virtual one and tells where to look.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$(nproc)"

data=${XDG_DATA_HOME:-$HOME/.local/share}/zentravio
export WINEPREFIX=$data/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_home=$data/home
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "Making the Wine prefix $WINEPREFIX (once)"
  HOME=$wine_home tools/wine-prefix.sh "$WINEPREFIX" "$wine_home"
fi
install_dir=$WINEPREFIX/drive_c/Program\ Files/Zentravio
mkdir -p "$install_dir"
cp -r build/win64/dist/. "$install_dir/"

program=${1:-suitehub}
run() { HOME=$wine_home /usr/lib/wine/wine64 "C:\\Program Files\\Zentravio\\$program.exe"; }
if [[ -n ${DISPLAY:-} ]]; then
  run
else
  echo "No display: starting $program on a virtual one (xvfb-run)."
  export -f run
  export program wine_home
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c run
fi
