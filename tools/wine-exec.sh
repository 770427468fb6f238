#!/usr/bin/env bash
# Runs one Windows executable under wine64 in the prefix that the caller
# exported (WINEPREFIX, HOME); ctest uses it as the cross-compiling emulator.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exe=$1
shift
# Without drive Z:, a program needs a path on a drive the prefix knows, and
# it runs from a copy inside C:.
if [[ -n ${SUITE_WINE_STAGE:-} ]]; then
  mkdir -p "$SUITE_WINE_STAGE"
  cp -f "$exe" "$SUITE_WINE_STAGE/"
  exe="$SUITE_WINE_STAGE/$(basename "$exe")"
fi
exec /usr/lib/wine/wine64 "$exe" "$@"
