#!/usr/bin/env bash
# The game in a web browser (WebAssembly):
#   ./web.sh          set-up, build into build-web/ and serve its site (build-web/site/) on
#                     http://localhost:8080 (scripts/web-serve.py: compressed, with cache lifetimes)
#   ./web.sh build    set-up and build only
# The libraries are built once for WebAssembly into a cache outside the clone
# (scripts/web-deps.sh); later builds only compile the game.
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-serve}" in
  serve|build) ;;
  *) echo "usage: ./web.sh [build]" >&2; exit 2 ;;
esac
./scripts/setup.sh
deps=$(./scripts/web-deps.sh | tail -n1)
# PB_WEB_OPT (default "-Oz -flto": the smallest download, with the whole program optimised at the
# link) is the optimisation of the game's code and of the link, PB_WEB_STARTUP_OPT (default -O2)
# that of the start-up art and sound, which the page runs while the player waits.
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DPB_WEB_DEPS="$deps" \
  -DCMAKE_CXX_FLAGS_RELEASE="${PB_WEB_OPT:--Oz -flto} -DNDEBUG" \
  -DPB_STARTUP_COMPILE_OPTIONS="${PB_WEB_STARTUP_OPT:--O2}" >/dev/null
cmake --build build-web -j "${PB_JOBS:-$(nproc)}"
[ "${1:-serve}" = build ] && exit 0
exec /usr/bin/python3 scripts/web-serve.py build-web/site --port "${PB_WEB_PORT:-8080}"
