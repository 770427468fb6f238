#!/usr/bin/env bash
# The run command as a new user meets it on a machine without a display:
# `tools/run.sh regscrub` in a throw-away data folder makes its Wine prefix,
# starts regscrub on a virtual display, saves a screenshot of that display
# that shows the main window, and stops everything on Ctrl+C. diskscrub,
# whose splash stays for seconds, is shot once its main window shows.
set -euo pipefail
cd "$(dirname "$0")/../.."

scratch=$(mktemp -d /tmp/zentravio-run-test.XXXXXX)
shot=build/artifacts/run-regscrub.png
log=$scratch/run.log
run_pid=''
cleanup() {
  [[ -n $run_pid ]] && kill -INT -- "-$run_pid" 2>/dev/null && sleep 2
  WINEPREFIX=$scratch/data/zentravio/wine /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "run command test: $*" >&2
  echo "---- output of tools/run.sh" >&2
  cat "$log" >&2
  exit 1
}

# Starts the command for a program and waits for its screenshot; sets
# run_pid and display.
start_run() {
  local program=$1
  : >"$log"
  # Job control puts the command in a process group of its own that takes
  # SIGINT, as a terminal's foreground job does.
  set -m
  env -u DISPLAY XDG_DATA_HOME="$scratch/data" tools/run.sh "$program" >"$log" 2>&1 &
  run_pid=$!
  set +m
  for _ in $(seq 1200); do
    grep -q '^Screenshot of the display: ' "$log" && break
    kill -0 "$run_pid" 2>/dev/null || fail "it ended before saving a screenshot"
    sleep 0.1
  done
  grep -q '^Screenshot of the display: ' "$log" || fail "no screenshot after two minutes"
  display=$(sed -n "s/^No display: $program runs on the virtual display :\\([0-9]*\\)\\.\$/\\1/p" "$log")
  [[ -n $display ]] || fail "it does not name its virtual display"
}

start_run regscrub
grep -q 'x11vnc' "$log" || fail "it does not say how to see the display live"
if grep -q '^ALSA lib' "$log"; then fail "Wine's sound-card messages reach the terminal"; fi

# The main window is 780 x 605 pixels, centred on the 1280 x 1024 display
# (the splash before it is much smaller): its corners, its blue title band
# and its white body must show, not black.
/usr/bin/python3 - "$shot" <<'PY' || fail "the screenshot does not show regscrub's main window ($shot)"
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
assert image.size == (1280, 1024), image.size
left, top, width, height = 250, 209, 780, 605

def mean(box):
    crop = image.crop(box)
    pixels = list(crop.getdata())
    return [sum(p[i] for p in pixels) / len(pixels) for i in range(3)]

def black_share(box):
    pixels = list(image.crop(box).getdata())
    return sum(1 for p in pixels if max(p) < 16) / len(pixels)

window = (left, top, left + width, top + height)
print("black share of the window's rectangle: %.3f" % black_share(window))
assert black_share(window) < 0.02
for corner in [(left + 2, top + 2), (left + width - 3, top + 2), (left + 2, top + height - 3),
               (left + width - 3, top + height - 3)]:
    assert max(image.getpixel(corner)) >= 16, corner
r, g, b = mean((left + 10, top + 10, left + 300, top + 40))
print("title band: %.0f %.0f %.0f" % (r, g, b))
assert b > r + 40, "the title band is not blue"
r, g, b = mean((left + 300, top + 130, left + 760, top + 480))
print("body: %.0f %.0f %.0f" % (r, g, b))
assert min(r, g, b) > 200, "the body is not white"
assert black_share((0, 0, 1280, top - 1)) > 0.98, "something other than the window shows above it"
PY

# Ctrl+C: the command ends, and with it the program, its prefix's processes
# and the virtual display.
# The processes of a program (regscrub.exe) of this test's prefix.
our_programs() {
  for p in $(pgrep -f "$1" || true); do
    if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$scratch/data/zentravio/wine"; then
      echo "$p"
    fi
  done
}

# The command ends within 20 seconds of `what`, and its display goes too.
expect_ended() {
  local what=$1
  for _ in $(seq 200); do
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$run_pid" 2>/dev/null; then fail "it was still running 20 seconds after $what"; fi
  run_pid=''
  if [[ -e /tmp/.X11-unix/X$display ]]; then fail "the virtual display :$display is still there after $what"; fi
}


kill -INT -- "-$run_pid"
expect_ended "Ctrl+C"
for p in $(our_programs 'regscrub\.exe'); do fail "regscrub.exe (process $p) is still running after Ctrl+C"; done

# diskscrub's splash (400 x 300) makes way after some seconds for its main
# window (640 x 535): the screenshot waits for that.
start_run diskscrub
disk_shot=build/artifacts/run-diskscrub.png
/usr/bin/python3 - "$disk_shot" <<'PY' || fail "the screenshot does not show diskscrub's main window ($disk_shot)"
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("L")
box = image.point(lambda v: 255 if v >= 16 else 0).getbbox()
print("what shows:", box)
assert box and box[2] - box[0] >= 600 and box[3] - box[1] >= 500, box
PY

# The program ends on its own (here it is ended from outside): the command
# ends too, and takes its virtual display with it.
for p in $(our_programs 'diskscrub\.exe'); do kill "$p"; done
expect_ended "the program ended"
echo "run command test passed: $shot shows regscrub's main window, $disk_shot diskscrub's"
