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
/usr/lib/wine/wine64 "$exe" "$@"
status=$?
# A test that dies before it prints anything leaves ctest nothing to show;
# its name and exit code at least say what ended and how.
if ((status != 0)); then
  printf '%s: ended with exit code %d\n' "$name" "$status" >&2
fi
exit "$status"
