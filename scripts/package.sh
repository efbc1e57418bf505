#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a scratch folder and plays the
# unpacked game headless for a few seconds from another working folder: the package holds all it
# needs and the installed binary finds its assets wherever it is started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
cd "$build"
rm -f starsail_*.deb
cpack -G DEB
deb=$(ls starsail_*.deb)
dpkg-deb -I "$deb" | grep -E '^ (Package|Version|Depends):'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
"$scratch/root/usr/bin/starsail" --version
"$scratch/root/usr/bin/starsail" --headless --autoplay --seconds 5 --data-dir "$scratch/data"
test -f "$scratch/root/usr/share/applications/starsail.desktop"
test -f "$scratch/root/usr/share/pixmaps/starsail.png"
echo "package: $build/$deb plays from another folder"
