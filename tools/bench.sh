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
  cmake --build build/bench -j "$jobs" --target regscrub_bench imaging_bench bench_shred >/dev/null
  build/bench/bench/regscrub/regscrub_bench
  build/bench/bench/imaging/imaging_bench
  build/bench/bench/fileshred/bench_shred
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
             build/win64/bench/imaging/imaging_bench.exe build/win64/bench/diskscrub/diskscrub_window_bench.exe \
             build/win64/bench/fileshred/fileshred_pass_bench.exe \
             build/win64/bench/regscrub/regscrub_ignore_editor_bench.exe; do
    [[ -f $exe ]] && cp "$exe" "$program/"
  done
  wine=/usr/lib/wine/wine64
  # The window benchmarks first, on the prefix as it was made; the regscrub
  # one then plants 1,000, 10,000 and 100,000 broken values, the diskscrub
  # one grows junk trees of 1,000 and 10,000 files.
  xvfb-run -a -s "-screen 0 1280x1024x24" "$wine" "$program/regscrub_window_bench.exe" 5 2>/dev/null
  xvfb-run -a -s "-screen 0 1280x1024x24" "$wine" "$program/diskscrub_window_bench.exe" 5 2>/dev/null
  xvfb-run -a -s "-screen 0 1280x1024x24" "$wine" "$program/regscrub_ignore_editor_bench.exe" 2>/dev/null
  # One pass and three passes over 1 GiB under Wine, GNU shred beside each
  # on a file of the same size in the same folder; then a stop asked in the
  # middle of a pass.
  shreds=$WINEPREFIX/drive_c/ztshred
  mkdir -p "$shreds"
  victim() { head -c $((1024 * 1024 * 1024)) /dev/zero >"$shreds/victim.bin"; sync "$shreds/victim.bin"; }
  for passes in 1 3; do
    victim
    ours=$("$wine" "$program/fileshred_pass_bench.exe" 'C:\ztshred\victim.bin' $passes 2>/dev/null | tr -d '\r')
    victim
    t0=$(date +%s.%N)
    shred -n $passes -u "$shreds/victim.bin"
    theirs=$(echo "$(date +%s.%N) - $t0" | bc)
    printf '%-44s %10.3f s  | %-34s %10.3f s  | speed ratio %.2f  (goal: >= 0.8)\n' \
      "fileshred, $passes pass(es) over 1 GiB, Wine" "$ours" "shred -n$passes of the same size" "$theirs" \
      "$(echo "$theirs / $ours" | bc -l)"
  done
  victim
  "$wine" "$program/fileshred_pass_bench.exe" 'C:\ztshred\victim.bin' 1 0.5 2>/dev/null | tr -d '\r'
  rm -rf "$shreds"
  "$wine" "$program/regscrub_bench.exe" 2>/dev/null
  if [[ -f $program/imaging_bench.exe ]]; then "$wine" "$program/imaging_bench.exe" 2>/dev/null; fi
fi
