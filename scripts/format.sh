#!/usr/bin/env bash
# Formats the tracked sources in place: C++ with clang-format, JavaScript with Prettier,
# Python with black (scripts/lint.sh checks that nothing is left to do).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t cpp < <(git ls-files '*.cpp' '*.h')
mapfile -t javascript < <(git ls-files '*.js')
mapfile -t python < <(git ls-files '*.py')

clang-format --style=file -i "${cpp[@]}"
node_modules/.bin/prettier --write --log-level warn "${javascript[@]}"
/usr/bin/python3 -m black --quiet "${python[@]}"
