#!/usr/bin/env bash
# check-install.sh BUILD_DIR: installs the built game into a scratch prefix and checks it as a
# player's machine would see it: the installed executable clears a level's replay from another
# working directory with the assets of its own prefix, the desktop entry and the AppStream
# metainfo pass their validators, and the Debian package names its dependencies.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
id=io.pawbridge.Pawbridge
for file in bin/pawbridge share/pawbridge/levels/Level0001.json share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/man/man6/pawbridge.6.gz; do
  [ -s "$prefix/$file" ] || fail "the install has no $file"
done
for size in 16 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$icon" ] || fail "the install has no ${size}px icon"
done
gzip -t "$prefix/share/man/man6/pawbridge.6.gz" || fail "the manual page is not a gzip file"

# Moved after installing, from another working directory, with no assets folder named: the game
# finds its assets from where it is.
mv "$prefix" "$scratch/moved"
prefix=$scratch/moved
mkdir "$scratch/elsewhere"
out=$(cd "$scratch/elsewhere" && env -u PAWBRIDGE_ASSETS_DIR "$prefix/bin/pawbridge" --headless \
  --data-dir "$scratch/data" --level 1 --replay "$prefix/share/pawbridge/replays/Level0001.json" 2>&1) ||
  { echo "$out"; fail "the installed game did not clear level 1 with its replay"; }
grep -q "^cleared level 1 in " <<<"$out" || { echo "$out"; fail "the installed game printed no clear"; }

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
echo "installed size (stripped, du): $(du -sh "$prefix" | cut -f1)"

# The Debian package: dpkg-shlibdeps computed the library packages; the fonts are named by hand.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack could not make the Debian package"; }
deb=$(ls "$scratch"/package/pawbridge_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
needs=(libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsqlite3-0 fonts-dejavu-core fonts-noto-cjk)
# Box2D is compiled into the game when its source was there (third_party/box2d/CMakeLists.txt).
ldd "$prefix/bin/pawbridge" | grep -q libbox2d && needs+=(libbox2d)
for needed in "${needs[@]}"; do
  grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed (Depends: $depends)"
done
contents=$(dpkg-deb --contents "$deb")
for file in ./usr/bin/pawbridge ./usr/share/applications/$id.desktop ./usr/share/pawbridge/replays/Level0001.json; do
  grep -q " $file\$" <<<"$contents" || fail "the package holds no $file"
done
echo "package: $(basename "$deb"), $(du -h "$deb" | cut -f1)"
