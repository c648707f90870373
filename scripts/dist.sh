#!/usr/bin/env bash
# make dist: what a user downloads, in dist/: the Debian package, the browser page, and a
# zip of the Windows tool with its README; SHA256SUMS over the three.
#   scripts/dist.sh BUILD_DIR WINDOWS_BUILD_DIR
set -euo pipefail
build=${1:-build}
windows=${2:-build/windows}
cd "$(dirname "$0")/.."

debs=("$build"/stanjomer_*_amd64.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "dist: expected one package in $build, found: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}
version=$(basename "$deb" | sed 's/^stanjomer_\(.*\)_amd64\.deb$/\1/')

rm -rf dist
mkdir -p dist
cp "$deb" dist/
cp "$build/web/stanjomer.html" dist/
# Both files at the zip's top level; fixed times, so the same build gives the same zip.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp "$windows/bin/stanjomer-cli.exe" packaging/windows/README.txt "$staging/"
touch -d "@$(git log -1 --format=%ct 2> /dev/null || echo 0)" "$staging"/*
zip_name=stanjomer-cli-${version}-windows-x64.zip
(cd "$staging" && zip -q -X "$OLDPWD/dist/$zip_name" stanjomer-cli.exe README.txt)

(cd dist && sha256sum "$(basename "$deb")" stanjomer.html "$zip_name" > SHA256SUMS)
echo "dist: $(pwd)/dist"
ls -l dist
