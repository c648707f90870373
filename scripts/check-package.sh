#!/usr/bin/env bash
# Checks the Debian package that `make package` built in BUILD: its desktop entry,
# AppStream data, lintian, its programs run from the unpacked package on the samples,
# the libraries they load covered by the package's dependencies, and the manuals.
set -euo pipefail

build=${1:?usage: check-package.sh BUILD}
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/stanjomer_${version}_amd64.deb"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

[ -f "$deb" ] || { echo "FAIL: no package $deb"; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"

desktop=("$share"/applications/*.desktop)
if desktop-file-validate "${desktop[@]}"; then pass "desktop-file-validate"; else fail "desktop-file-validate"; fi
grep -qx 'Exec=stanjomer %F' "${desktop[@]}" || fail "the desktop entry does not open files"

metainfo=("$share"/metainfo/*.metainfo.xml)
if appstreamcli validate --no-net "${metainfo[@]}"; then pass "appstreamcli validate"; else fail "appstreamcli validate"; fi
newest=$(grep -o '<release version="[^"]*"' "${metainfo[@]}" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the newest release in the metainfo is $newest, not $version"

if lintian --fail-on error --tag-display-limit 0 "$deb" 2> >(grep -v 'root privileges' >&2); then
  pass "lintian (no errors)"
else
  fail "lintian reports errors"
fi

[ -s "$share/doc/stanjomer/uputstvo.md" ] || fail "the user's guide is not in the package"

# The programs from the unpacked package, on the samples it ships.
examples="$share/doc/stanjomer/examples"
cli="$root/usr/bin/stanjomer-cli"
[ "$("$cli" --version)" = "stanjomer-cli $version" ] || fail "stanjomer-cli --version"
if LC_ALL=C "$cli" "$examples/staro-stanje.htm" "$examples/novo-stanje.htm" > "$root/packaged.txt" &&
   LC_ALL=C "$build/bin/stanjomer-cli" "$here/../samples/staro-stanje.htm" \
     "$here/../samples/novo-stanje.htm" > "$root/built.txt" &&
   cmp -s "$root/packaged.txt" "$root/built.txt" && [ -s "$root/packaged.txt" ]; then
  pass "packaged stanjomer-cli compares the samples as the built one does"
else
  fail "packaged stanjomer-cli on the samples"
fi
if LC_ALL=C "$cli" --xls "$root/promene" "$examples/staro-stanje.htm" "$examples/novo-stanje.htm" \
     > /dev/null && [ -s "$root/promene.xls" ]; then
  pass "packaged stanjomer-cli saves a workbook"
else
  fail "packaged stanjomer-cli --xls"
fi
window="$root/usr/bin/stanjomer"
[ "$(QT_QPA_PLATFORM=offscreen "$window" --version)" = "Stanjomer $version" ] || fail "stanjomer --version"
# The window started on the samples runs the comparison and stays open until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$window" "$examples/staro-stanje.htm" \
  "$examples/novo-stanje.htm" > /dev/null 2>&1 || status=$?
if [ "$status" -eq 124 ]; then pass "packaged window runs on the samples"; else fail "packaged window exited with $status"; fi

if python3 "$here/check-package-libraries.py" "$deb" "$cli" "$window"; then
  pass "every library the programs load comes from a package the package depends on"
else
  fail "libraries not covered by the dependencies"
fi

for page in stanjomer stanjomer-cli; do
  manual="$share/man/man1/$page.1.gz"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 > "$root/$page.txt") || true
  if [ -n "$warnings" ] || ! grep -q "Stanjomer $version" "$root/$page.txt"; then
    fail "man -l $page: ${warnings:-no version in the footer}"
  else
    pass "man -l $page"
  fi
done
# Every option that --help lists is in the manual.
for option in $("$cli" --help | grep -o -- '--[a-z0-9-]*' | sort -u); do
  grep -q -- "$option" "$root/stanjomer-cli.txt" || fail "the manual lacks $option"
done

echo "package contents:"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print "  " $6}'
[ "$failures" -eq 0 ] || { echo "$failures package check(s) failed"; exit 1; }
