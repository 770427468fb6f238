#!/usr/bin/env bash
# Runs one Windows executable under wine64 in the prefix that the caller
# exported (WINEPREFIX, HOME); ctest uses it as the cross-compiling emulator.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exe=$1
shift
name=$(basename "$exe" .exe)
# Without drive Z:, a program needs a path on a drive the prefix knows, and
# it runs from a copy inside C:. The copy is written under a name of its own
# and then renamed into place: a program still running from an earlier copy
# (a stand-in, a second start of the same test) keeps the file it mapped, and
# a start never sees a copy half written.
if [[ -n ${SUITE_WINE_STAGE:-} ]]; then
  mkdir -p "$SUITE_WINE_STAGE"
  staged=$SUITE_WINE_STAGE/$(basename "$exe")
  if ! cmp -s "$exe" "$staged"; then
    part=$(mktemp "$SUITE_WINE_STAGE/.$name.XXXXXX")
    cp "$exe" "$part" && mv -f "$part" "$staged" || { rm -f "$part"; exit 1; }
  fi
  exe=$staged
fi
# The output goes through a file: Wine's console helper (conhost) that a
# test start brings up can outlive the test, and holding ctest's pipe it
# would keep ctest waiting for the test's end. Only this script's own
# tail writes into that pipe, and it ends with the test.
out=$(mktemp "${TMPDIR:-/tmp}/wine-exec.XXXXXX")
/usr/lib/wine/wine64 "$exe" "$@" >"$out" 2>&1 &
wine_pid=$!
tail -s 0.1 -n +1 -f --pid="$wine_pid" "$out" &
tail_pid=$!
wait "$wine_pid"
status=$?
wait "$tail_pid"
rm -f "$out"
# A test that dies before it prints anything leaves ctest nothing to show;
# its name and exit code at least say what ended and how.
if ((status != 0)); then
  printf '%s: ended with exit code %d\n' "$name" "$status" >&2
fi
exit "$status"
