#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and unpacks Box2D's source for the
# native build. Idempotent: prints nothing and changes nothing when all of it is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang lld
  # The format and fault checks (scripts/lint.sh).
  clang-format clang-tidy git python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core fonts-noto-cjk
  libbox2d-dev libglm-dev nlohmann-json3-dev libfmt-dev
  libssl-dev libsqlite3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  # The browser version (./web.sh) and its test: the compiler, Debian's sources of the libraries
  # (dpkg-dev unpacks them, tcl makes SQLite's single file), the headless browser; the page's
  # text faces are cut down by fontTools and its files compressed by Brotli, both in Python.
  emscripten dpkg-dev tcl chromium python3-fonttools python3-brotli
  # Installing: the manual page is made from --help; the desktop entry and the AppStream
  # metainfo are checked by their validators; dpkg-dev (above) computes the package's needs.
  help2man desktop-file-utils appstream
)
# Node.js comes with emscripten; npm (for the browser test's driver) may come with it or not.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Box2D's source, compiled into the native build (scripts/box2d-source.sh).
"$(dirname "$0")/box2d-source.sh"
