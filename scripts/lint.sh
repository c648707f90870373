#!/usr/bin/env bash
# Fails on any finding of the project's formatters and linters, each over the tracked files
# of its language: clang-format (C++), Prettier and ESLint (JavaScript), black and flake8
# (Python), shellcheck (shell scripts). All of them run; then the status tells.
# `make format` (scripts/format.sh) fixes what the formatters find.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=node_modules/.bin  # ESLint and Prettier, as package-lock.json pins them
# black and flake8 are Debian's, run by Debian's Python (as the tests are).

mapfile -t javascript < <(git ls-files '*.js')
mapfile -t python < <(git ls-files '*.py')
mapfile -t shell < <(git ls-files '*.sh')

status=0
check() {
  local name=$1
  shift
  if "$@"; then
    echo "lint: $name: no findings"
  else
    echo "lint: $name: findings above"
    status=1
  fi
}
check clang-format bash scripts/format-check.sh
check prettier "$bin/prettier" --check --log-level warn "${javascript[@]}"
check eslint "$bin/eslint" --max-warnings 0 "${javascript[@]}"
check black /usr/bin/python3 -m black --check --quiet "${python[@]}"
check flake8 /usr/bin/python3 -m flake8 "${python[@]}"
check shellcheck shellcheck "${shell[@]}"
exit $status
