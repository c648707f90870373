#!/usr/bin/env bash
# Runs every libFuzzer target in the given folder for the given number of seconds,
# under AddressSanitizer and UndefinedBehaviorSanitizer. A crash fails the run.
# Each target fuzz_NAME starts from fuzz/corpus/NAME (the page fuzzers also from
# samples/); the inputs that crash are kept in <folder>/../fuzz-artifacts, with the
# run's log, for copying into fuzz/corpus/NAME once fixed.
set -euo pipefail
bin_dir=$(cd "$1" && pwd)
seconds=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
artifacts=$(cd "$bin_dir/.." && pwd)/fuzz-artifacts
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT   # the corpus grown in this run; crash inputs are in $artifacts
shopt -s nullglob
targets=("$bin_dir"/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "run-fuzzers: no fuzz targets in $bin_dir" >&2
  exit 1
fi
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus_name=${name#fuzz_}
  seeds=()
  [ -d "$source_dir/fuzz/corpus/$corpus_name" ] && seeds+=("$source_dir/fuzz/corpus/$corpus_name")
  case $corpus_name in register_page | history_page) seeds+=("$source_dir/samples") ;; esac
  echo "== fuzzing $name for ${seconds}s =="
  mkdir -p "$work/$name"
  if ! (cd "$work" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "$work/$name" "${seeds[@]}" > "$work/$name.log" 2>&1); then
    cp "$work/$name.log" "$artifacts/$name.log"
    tail -n 60 "$work/$name.log"
    echo "run-fuzzers: $name failed; its input and log are kept in $artifacts" >&2
    exit 1
  fi
  grep -E 'stat::number_of_executed_units|cov: ' "$work/$name.log" | tail -n 2 || true
done
