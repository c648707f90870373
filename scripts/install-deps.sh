#!/usr/bin/env bash
# Installs the Debian packages a purpose needs, and only those that are missing:
#   scripts/install-deps.sh [GROUP…]     (no group: all of them)
# The groups: build (the window and the tool), web (the browser page), test (the test
# programs' libraries, the readers, browsers and X server the tests use), lint (the
# formatters and linters of every language), package (the Debian package and the
# downloads), windows (the Windows build and its tests under Wine), bench (the benchmarks'
# peers and meters). The lint group also installs the JavaScript checkers, when
# package-lock.json has changed since they were installed.
set -euo pipefail
cd "$(dirname "$0")/.."
# Targets run side by side (make -j) may each call this: one apt-get or npm at a time.
exec 9< "$0"
flock 9

all_groups=(build web test lint package windows bench)

group_packages() {
  case "$1" in
    build)
      echo build-essential cmake pkg-config
      echo qt6-base-dev qt6-svg-dev libgl-dev        # the desktop program
      echo qt6-charts-dev libqt6opengl6-dev          # the history chart (Charts needs OpenGL's CMake files)
      echo librsvg2-bin                              # the program's icons, drawn from the SVG
      # fonts the window asks for (Tahoma is replaced by a metric-alike where missing)
      echo fonts-dejavu-core fonts-dejavu-extra
      echo fonts-wine                                # Wine's metric-compatible Tahoma
      ;;
    web)
      # the core compiled to WebAssembly and bundled into one page
      echo cmake make emscripten
      ;;
    test)
      echo googletest libgtest-dev libgmock-dev
      echo clang libclang-rt-14-dev                  # libFuzzer targets and the sanitizer runtime
      echo python3-clang-14                          # the naming check's own test in the suite
      # test readers of the workbooks we write; Apache POI, the strict Java reader
      echo python3 python3-xlrd python3-olefile libreoffice-calc-nogui
      echo default-jdk-headless libapache-poi-java
      echo strace                                    # the save's order of system calls
      echo xvfb openbox x11-utils                    # the window's tests on a real X server
      echo chromium chromium-driver python3-selenium # the browser page's tests
      echo poppler-utils                             # the browser page's print, read as text
      ;;
    lint)
      echo clang-format clang-tidy
      echo python3-clang-14                          # the naming check (tests/check_naming.py)
      echo black flake8 shellcheck                   # Python, shell scripts
      # Node.js and npm run ESLint and Prettier; a machine may have them from another source.
      if ! command -v npm > /dev/null; then echo nodejs npm; fi
      ;;
    package)
      # CPack's dependency list (it sorts the files by type with "file"), the package's
      # checks (some in Python), the downloads' zip
      echo dpkg-dev file fakeroot lintian desktop-file-utils appstream man-db python3 zip
      ;;
    windows)
      # MinGW-w64, Wine, and a Serbian UTF-8 locale compiled from the "locales" sources
      echo cmake g++-mingw-w64-x86-64-posix wine wine64 locales googletest
      ;;
    bench)
      # peak memory, and the two peer writers (WriteExcel writes files over 7 MB with OLE::Storage_Lite)
      echo time python3-xlwt libspreadsheet-writeexcel-perl libole-storage-lite-perl
      ;;
    *)
      echo "install-deps: unknown group '$1' (groups: ${all_groups[*]})" >&2
      return 1
      ;;
  esac
}

groups=("$@")
if [ ${#groups[@]} -eq 0 ]; then groups=("${all_groups[@]}"); fi

packages=()
for group in "${groups[@]}"; do
  listed=$(group_packages "$group")
  read -r -d '' -a names <<< "$listed" || true  # all lines' names, not only the first's
  packages+=("${names[@]}")
done

missing=()
for p in "${packages[@]}"; do
  if [[ " ${missing[*]} " == *" $p "* ]]; then continue; fi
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
if [[ " ${groups[*]} " == *" lint "* ]]; then
  installed_lock=node_modules/.installed-package-lock.json
  if ! cmp -s package-lock.json "$installed_lock"; then
    echo "install-deps: installing the JavaScript checkers (npm ci)"
    npm ci --no-audit --no-fund --loglevel=error
    cp package-lock.json "$installed_lock"
  fi
fi
