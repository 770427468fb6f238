#!/usr/bin/env bash
# Builds the benchmarks and runs them once natively and once under Wine,
# each row with its yardstick measured in the same run:
#   tools/bench.sh [native|wine|all]
# Natively they build as a release (build/bench), never with the sanitizers
# of the host preset. Under Wine they run from the win64 build in a fresh
# private prefix (made here, removed at the end) with the program folder
# installed as a user has it, the window benchmark on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
jobs=${SUITE_BENCH_JOBS:-4}

if [[ $what == native || $what == all ]]; then
  echo "==== native (release build)"
  cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/bench -j "$jobs" --target regscrub_bench imaging_bench >/dev/null
  build/bench/bench/regscrub/regscrub_bench
  build/bench/bench/imaging/imaging_bench
fi

if [[ $what == wine || $what == all ]]; then
  echo "==== under Wine (win64 build)"
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 -j "$jobs" >/dev/null
  scratch=$(mktemp -d /tmp/zentravio-bench.XXXXXX)
  export WINEPREFIX=$scratch/prefix HOME=$scratch/home WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  cleanup() {
    /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
    rm -rf "$scratch"
  }
  trap cleanup EXIT
  tools/wine-prefix.sh "$WINEPREFIX" "$HOME"
  setsid /usr/lib/wine/wineserver -p >/dev/null 2>&1 < /dev/null &
  program=$WINEPREFIX/drive_c/Program\ Files/Zentravio
  mkdir -p "$program"
  cp -r build/win64/dist/. "$program/"
  for exe in build/win64/bench/regscrub/regscrub_window_bench.exe build/win64/bench/regscrub/regscrub_bench.exe \
             build/win64/bench/regscrub/regscrub_ignore_editor_bench.exe \
             build/win64/bench/imaging/imaging_bench.exe; do
    [[ -f $exe ]] && cp "$exe" "$program/"
  done
  wine=/usr/lib/wine/wine64
  # The window benchmark first, on the prefix as it was made.
  xvfb-run -a -s "-screen 0 1280x1024x24" "$wine" "$program/regscrub_window_bench.exe" 2>/dev/null
  xvfb-run -a -s "-screen 0 1280x1024x24" "$wine" "$program/regscrub_ignore_editor_bench.exe" 2>/dev/null
  "$wine" "$program/regscrub_bench.exe" 2>/dev/null
  if [[ -f $program/imaging_bench.exe ]]; then "$wine" "$program/imaging_bench.exe" 2>/dev/null; fi
fi
