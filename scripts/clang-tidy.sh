#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the project's sources, in parallel,
# with the compile commands of the release build; any finding fails the run.
# Usage: scripts/clang-tidy.sh BUILD_DIR [FILE_REGEX]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: clang-tidy.sh BUILD_DIR [FILE_REGEX]}
folders="app|bench|cli|compare|export|fuzz|grid|gridexport|history|platform|qtgrid|tests|web|workflow"
files=${2:-"^$root/($folders)/"}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# clang-tidy does not know GCC's warning options (-Wno-restrict): let it pass them by.
if run-clang-tidy -j"$(nproc)" -quiet -p "$build" -extra-arg=-Wno-unknown-warning-option \
    -header-filter="^$root/($folders)/" "$files" > "$log" 2>&1 &&
    ! grep -q -E '(warning|error): ' "$log"; then
  echo "clang-tidy: no findings"
else
  grep -v -E '^(clang-tidy-[0-9]+|Suppressed|Use -header-filter|[0-9]+ warnings? (and [0-9]+ errors? )?generated)' \
    "$log" || true
  echo "clang-tidy: findings above (checks in .clang-tidy)"
  exit 1
fi
