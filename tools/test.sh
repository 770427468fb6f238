#!/usr/bin/env bash
# Builds and runs every test of the suite:
#   1. the host build: portable core and its tests, under ASan and UBSan;
#   2. the win64 build: the product and its tests under wine64 (window tests
#      on a virtual display), in a private throw-away Wine prefix;
#   3. the run command without a display (tools/run.sh regscrub and diskscrub on a
#      virtual display, in a throw-away data folder);
#   4. the fuzz targets, each for a bounded time;
#   5. the win32 build, compiled only (this kernel cannot run 32-bit code).
# Each step prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

tools/setup-deps.sh

jobs=$(nproc)
# A compiler cache, where there is one, spares rebuilding what an earlier
# build (of any clone below the same folder names) compiled already. The
# cache stays in the user's home, also while the Wine steps move HOME.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
fi
started=$SECONDS step_name='' step_started=$SECONDS
duration() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
end_step() {
  if [[ -n $step_name ]]; then
    printf '==== %s took %s\n' "$step_name" "$(duration $((SECONDS - step_started)))"
  fi
  step_name=''
}
step() {
  end_step
  step_name=$* step_started=$SECONDS
  printf '\n==== %s\n' "$*"
}

step "host build and tests"
cmake --preset host >/dev/null
cmake --build --preset host -j "$jobs"
ctest --preset host

step "win64 build"
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$jobs"

step "win64 tests under wine64"
scratch=$(mktemp -d /tmp/zentravio-test.XXXXXX)
export WINEPREFIX=$scratch/prefix HOME=$scratch/home WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export SUITE_WINE_STAGE=$WINEPREFIX/drive_c/suite-tests
export SUITE_ARTIFACTS=${SUITE_ARTIFACTS:-$root/build/artifacts}
mkdir -p "$SUITE_ARTIFACTS"
# Window tests write their screenshots into C:\suite-artifacts of the prefix
# (the prefix has no drive for Linux paths); they are kept before it goes.
cleanup() {
  cp -r "$WINEPREFIX/drive_c/suite-artifacts/." "$SUITE_ARTIFACTS/" 2>/dev/null || true
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT
tools/wine-prefix.sh "$WINEPREFIX" "$HOME"
setsid /usr/lib/wine/wineserver -p >/dev/null 2>&1 < /dev/null &
# The program folder, installed where a user's copy would be.
export SUITE_PROGRAM_DIR=$WINEPREFIX/drive_c/Program\ Files/Zentravio
mkdir -p "$SUITE_PROGRAM_DIR"
cp -r build/win64/dist/. "$SUITE_PROGRAM_DIR/"
# The prefix's own services start with the first Wine process and keep its
# output open; start them here, detached, so that ctest sees each test end.
# They start on the virtual display: the desktop that Wine makes with them is
# the one that every later window uses, and one made without a display
# cannot create windows.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
  '/usr/lib/wine/wine64 cmd /c exit >/dev/null 2>&1 < /dev/null; ctest --preset win64'
/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true

step "run command without a display"
tests/tools/run_command_test.sh

if [[ -f fuzz/CMakeLists.txt ]]; then
  step "fuzz targets"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs" --target fuzzers
  # The targets run side by side, one a processor: each gets its share of
  # about a minute (at least 5 seconds), so that the step takes about as long
  # on two processors as on eight.
  targets=$(find build/fuzz/fuzz -maxdepth 1 -name 'fuzz_*' -type f -executable | wc -l)
  rounds=$(((targets + jobs - 1) / jobs)) rounds=$((rounds > 0 ? rounds : 1))
  fuzz_seconds=$((60 / rounds > 5 ? 60 / rounds : 5))
  tools/fuzz.sh "${SUITE_FUZZ_SECONDS:-$fuzz_seconds}"
fi

step "win32 build (compile check)"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs"

end_step
printf '\n==== all tests passed in %s\n' "$(duration $((SECONDS - started)))"
