#!/usr/bin/env bash
# Unpacks Debian's source of the installed Box2D (the version of libbox2d-dev, with Debian's
# patches) into a cache folder keyed by that version, once: the native build compiles it with
# the game's own optimisation into the game (third_party/box2d/CMakeLists.txt) rather than
# calling the shared library through the PLT. Silent when the folder is already there.
set -euo pipefail

cache=${PAWBRIDGE_BOX2D_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pawbridge-box2d}
. "$(dirname "$0")/deb-source.sh"

spec=$(source_of libbox2d-dev)
target="$cache/box2d-${spec#*=}"
[ -f "$target/.unpacked" ] && exit 0

mkdir -p "$cache"
# Two checkouts on one machine take turns: the second finds the first's work.
exec 9>"$cache/.lock"
flock 9
[ -f "$target/.unpacked" ] && exit 0
echo "box2d-source: unpacking Debian's source of $spec"
ensure_deb_src
src=$(fetch "$cache/work" "$spec")
rm -rf "$target"
mv "$src" "$target"
rm -rf "$cache/work"
touch "$target/.unpacked"
# Older versions are no longer used by anything.
find "$cache" -mindepth 1 -maxdepth 1 -name 'box2d-*' ! -path "$target" -exec rm -rf {} +
