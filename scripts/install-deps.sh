#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking need, and only
# those that are missing; then the JavaScript checkers, when package-lock.json has changed
# since they were installed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build
  build-essential cmake pkg-config
  googletest libgtest-dev libgmock-dev
  clang clang-format libclang-rt-14-dev          # libFuzzer targets and the sanitizer runtime
  clang-tidy                                     # the static-analysis step of make test
  python3-clang-14                               # its naming check (tests/check_naming.py)
  qt6-base-dev qt6-svg-dev libgl-dev # the desktop program
  qt6-charts-dev libqt6opengl6-dev   # the chart of the history page (Charts needs OpenGL's CMake files)
  # the Debian package: icons drawn from the SVG, CPack's dependency list, its checks
  librsvg2-bin dpkg-dev fakeroot lintian desktop-file-utils appstream man-db
  # the Windows build of the core and the tool, its tests under Wine (a Serbian UTF-8
  # locale compiled from the "locales" sources)
  g++-mingw-w64-x86-64-posix wine wine64 locales
  # test readers of the workbooks we write
  python3 python3-xlrd python3-olefile
  libreoffice-calc-nogui
  default-jdk-headless libapache-poi-java       # Apache POI, the strict Java reader (its checker is compiled)
  # fonts the window asks for (Tahoma is replaced by a metric-alike where missing)
  fonts-dejavu-core fonts-dejavu-extra
  fonts-wine                                    # Wine's metric-compatible Tahoma
  # the window's tests on a real X server: Xvfb, a window manager, xprop
  xvfb openbox x11-utils
  # benchmarks: peak memory, and the two peer writers
  time python3-xlwt libspreadsheet-writeexcel-perl
  strace                                        # the save's order of system calls
  libole-storage-lite-perl                      # lets WriteExcel write files over 7 MB
  # the browser page: the core compiled to WebAssembly, tested in headless Chromium
  emscripten chromium chromium-driver python3-selenium
  # the checks of the other languages (scripts/lint.sh): Python, shell scripts
  black flake8 shellcheck
)
# Node.js and npm run ESLint and Prettier; a machine may have them from another source.
if ! command -v npm > /dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# ESLint and Prettier, exactly as the lock file pins them; the copy of the lock file kept
# beside them tells whether they are still the ones it names.
installed_lock=node_modules/.installed-package-lock.json
if ! cmp -s package-lock.json "$installed_lock"; then
  echo "install-deps: installing the JavaScript checkers (npm ci)"
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json "$installed_lock"
fi
