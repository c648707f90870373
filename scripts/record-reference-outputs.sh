#!/usr/bin/env bash
# Records tests/cli/reference-outputs-COMMIT.txt: builds stanjomer-cli and the page
# generator of COMMIT in a temporary work tree and runs outputs_unchanged.py record.
# Usage: scripts/record-reference-outputs.sh COMMIT
set -euo pipefail
commit=${1:?usage: record-reference-outputs.sh COMMIT}
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$(mktemp -d)
trap 'git -C "$root" worktree remove --force "$tree"' EXIT
git -C "$root" worktree add --detach "$tree" "$commit" > /dev/null
cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release -DSTANJOMER_GUI=OFF \
    -DSTANJOMER_TESTS=OFF > /dev/null
cmake --build "$tree/build" -j"$(nproc)" --target stanjomer-cli generate_pages > /dev/null
STANJOMER_RECORDED_FROM=$commit python3 "$root/tests/cli/outputs_unchanged.py" record \
    "$tree/build/bin/stanjomer-cli" "$tree/build/bin/generate_pages" \
    "$root/tests/cli/reference-outputs-$commit.txt"
