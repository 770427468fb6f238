#!/usr/bin/env bash
# Builds the program folder, installs it into the user's own Wine prefix
# (~/.local/share/zentravio) and starts a program from there:
#   tools/run.sh [program]        (suitehub when none is named)
# With a display the program shows there. Without one it runs on a virtual
# display of its own until it ends or Ctrl+C stops it; once its windows have
# settled (a splash has made way for the main window), a screenshot of that
# display is saved as build/artifacts/run-<program>.png, and the command says
# how to watch the display live.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

program=${1:-suitehub}
# Without a display, the screenshot waits for the program's first window
# (at most SUITE_RUN_WINDOW_TIMEOUT seconds), then for a splash to make way
# for the window the program keeps: a first window that is still the only
# one after SUITE_RUN_SHOT_DELAY seconds is taken to be that window. Then no
# window may come or go for two seconds.
window_timeout=${SUITE_RUN_WINDOW_TIMEOUT:-90}
shot_delay=${SUITE_RUN_SHOT_DELAY:-15}

tools/setup-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$(nproc)"
if [[ ! -f build/win64/dist/$program.exe ]]; then
  echo "run: there is no $program.exe in the program folder; it holds:" >&2
  (cd build/win64/dist && ls -- *.exe) >&2
  exit 2
fi

data=${XDG_DATA_HOME:-$HOME/.local/share}/zentravio
export WINEPREFIX=$data/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_home=$data/home
install_dir=$WINEPREFIX/drive_c/Program\ Files/Zentravio

# Wine prints alsa-lib's complaints when the machine has no sound card, which
# is normal here; nothing else of its error output is held back.
quiet_sound() { grep -v --line-buffered '^ALSA lib ' >&2 || true; }

install_programs() {
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "Making the Wine prefix $WINEPREFIX (once)"
    HOME=$wine_home tools/wine-prefix.sh "$WINEPREFIX" "$wine_home"
  fi
  tools/wine-fonts.sh "$WINEPREFIX"  # for prefixes made before it was part of them
  mkdir -p "$install_dir"
  cp -r build/win64/dist/. "$install_dir/"
}

start_program() {
  cd "$install_dir"
  HOME=$wine_home exec /usr/lib/wine/wine64 "C:\\Program Files\\Zentravio\\$program.exe"
}

if [[ -n ${DISPLAY:-} ]]; then
  install_programs
  start_program 2> >(quiet_sound)
fi

# No display: a virtual one, chosen by the X server among the free ones.
work=$(mktemp -d /tmp/zentravio-run.XXXXXX)
xvfb_pid='' program_pid=''
stop() {
  trap - INT TERM EXIT
  # A program that has already ended cannot be killed; under `set -e` that
  # failure must not cut the rest of the clean-up short.
  if [[ -n $program_pid ]]; then kill "$program_pid" 2>/dev/null || true; fi
  # Everything this prefix runs (the program and Wine's own services) ends
  # with its wineserver; the display goes last.
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap 'echo; echo "Stopping $program."; stop; exit 130' INT TERM
trap stop EXIT

# The display and the program run in sessions of their own, so that Ctrl+C
# reaches only this script, which then stops them in order.
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -s $work/display ]]; then
  echo "run: the virtual display did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$(tr -d '[:space:]' <"$work/display")
echo "No display: $program runs on the virtual display $DISPLAY."

# The prefix's services start with the first Wine process and make the
# desktop that every later window uses: they must find the display.
install_programs
setsid bash -c "$(declare -f start_program); $(declare -p program wine_home install_dir); start_program" \
  2> >(quiet_sound) </dev/null &
program_pid=$!

shot=$root/build/artifacts/run-$program.png
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
# The program's own windows: Wine names each top-level window's X class
# after the program file. (The display's root window is nobody's.)
program_windows() {
  { xdotool search --onlyvisible --classname "^${program//./\\.}\\.exe\$" 2>/dev/null || true; } | sort | tr '\n' ' '
}
running() {
  local stat
  stat=$(cat "/proc/$program_pid/stat" 2>/dev/null) || return 1
  [[ ${stat##*) } != Z* ]]
}
no_window() {
  echo "run: $program $1." >&2
  exit 1
}
# The first window of the program.
first=''
started=$SECONDS
while ((SECONDS - started < window_timeout)); do
  running || no_window "ended without showing a window"
  first=$(program_windows)
  [[ -n $first ]] && break
  sleep 0.2
done
[[ -n $first ]] || no_window "showed no window within $window_timeout seconds"
# A splash makes way: one of the first windows goes while the program shows
# another. A first window that stays for the screenshot delay is the one the
# program keeps.
first_shown=$SECONDS
while ((SECONDS - first_shown < window_timeout)); do
  running || no_window "ended before its main window showed"
  now=$(program_windows)
  gone=''
  for w in $first; do [[ " $now " == *" $w "* ]] || gone=yes; done
  [[ -n $gone && -n $now ]] && break
  [[ $now == "$first" ]] && ((SECONDS - first_shown >= shot_delay)) && break
  sleep 0.25
done
# Then its windows settle: none comes or goes for two seconds.
seen=$(program_windows) last_change=$SECONDS settle_started=$SECONDS
while ((SECONDS - last_change < 2 && SECONDS - settle_started < 15)) && running; do
  sleep 0.25
  now=$(program_windows)
  if [[ $now != "$seen" ]]; then
    seen=$now last_change=$SECONDS
  fi
done
[[ -n $seen ]] || no_window "showed no window after its splash"
if import -display "$DISPLAY" -window root "$work/shot.png" 2>/dev/null; then
  mv "$work/shot.png" "$shot"
  echo "Screenshot of the display: $shot"
fi
echo "To see the display live:"
if command -v x11vnc >/dev/null; then
  echo "  x11vnc -display $DISPLAY -localhost -nopw -forever   (then a VNC viewer on localhost:5900)"
  for viewer in vncviewer xtightvncviewer xvncviewer; do
    command -v "$viewer" >/dev/null && echo "  $viewer localhost:5900" && break
  done
else
  echo "  install x11vnc (apt-get install x11vnc) and run: x11vnc -display $DISPLAY -localhost -nopw -forever"
  echo "  then a VNC viewer on localhost:5900"
fi
echo "  or take another screenshot: import -display $DISPLAY -window root shot.png"
echo "Ctrl+C stops $program and the virtual display."
# A signal that comes just as a long wait begins can go unseen until the
# program ends, so the wait is taken in short steps; Ctrl+C then stops
# everything within half a second.
while running; do
  sleep 0.5 &
  wait $! || true
done
status=0
wait "$program_pid" || status=$?
exit "$status"
