#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for SECONDS seconds (default 20)
# from its seed corpus, under ASan and UBSan, as many side by side as there
# are processors. An allocation above the
# decoders' cap (256 MiB) fails, as do a crash, a leak or
# a sanitizer report. Usage: tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
bin=build/fuzz/fuzz
corpus=tests/suitehub/corpus

# Seed files of each target, as patterns in the picture corpus.
declare -A seeds=(
  [fuzz_inflate]="fuzz/seeds/inflate/*"
  [fuzz_png]="$corpus/*.png"
  [fuzz_gif]="$corpus/*.gif"
  [fuzz_ico]="$corpus/*.ico $corpus/*.cur"
  [fuzz_bmp]="$corpus/*.bmp"
  [fuzz_picture]="$corpus/*.png $corpus/*.gif $corpus/*.ico $corpus/*.cur $corpus/*.bmp"
  [fuzz_language_file]="assets/dist/Lang/*.lng"
  [fuzz_backup_twin]="tests/regscrub/golden/*.qxreg"
  [fuzz_address_page]="fuzz/seeds/address_page/*"
  [fuzz_value_verdict]="fuzz/seeds/value_verdict/*"
  [fuzz_ignore_list]="fuzz/seeds/ignore_list/*"
  [fuzz_backup_names]="fuzz/seeds/backup_names/*"
  [fuzz_restore_walks]="tests/regscrub/golden/*.qxreg"
)

work=$(mktemp -d /tmp/zentravio-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT

# One target from its seeds; a failing run leaves its inputs among the
# artifacts and a "failed" mark in its folder.
run_target() {
  local target=$1
  mkdir -p "$work/$target/new" "$work/$target/seeds"
  # shellcheck disable=SC2086
  if ! cp ${seeds[$target]} "$work/$target/seeds/" ||
     ! (cd "$work/$target" && "$root/$bin/$target" new seeds -max_total_time="$seconds" \
        -rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=60 -print_final_stats=1 \
        -artifact_prefix="$work/$target/" >log 2>&1); then
    touch "$work/$target/failed"
  fi
}

# The targets run side by side, as many at a time as there are processors.
root=$PWD
slots=$(nproc)
for target in "${!seeds[@]}"; do
  [[ -x $bin/$target ]] || { echo "missing $bin/$target (build the fuzz preset first)"; exit 1; }
done
for target in "${!seeds[@]}"; do
  while (($(jobs -rp | wc -l) >= slots)); do wait -n || true; done
  echo "== $target: ${seconds}s"
  run_target "$target" &
done
wait

failed=()
for target in "${!seeds[@]}"; do
  if [[ -f $work/$target/failed ]]; then
    echo "== $target failed:"
    tail -50 "$work/$target/log"
    mkdir -p build/fuzz-artifacts
    cp "$work/$target"/crash-* "$work/$target"/leak-* "$work/$target"/oom-* "$work/$target"/timeout-* \
      build/fuzz-artifacts/ 2>/dev/null || true
    failed+=("$target")
  else
    echo "== $target: $(grep -E "stat::number_of_executed_units|Done" "$work/$target/log" | tail -1)"
  fi
done
if ((${#failed[@]})); then
  echo "fuzz targets failed: ${failed[*]} (inputs in build/fuzz-artifacts)"
  exit 1
fi
echo "all fuzz targets ran clean"
