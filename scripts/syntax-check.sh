#!/usr/bin/env bash
# Compiles every source of a configured build directory once more, syntax only, with another
# compiler (default clang++), so that its warnings in our code stop the run at little cost.
# usage: scripts/syntax-check.sh BUILD_DIR [COMPILER [FOLDERS]]
# BUILD_DIR must have been configured with CMake (it holds compile_commands.json); nothing in
# it is built or changed. FOLDERS (default "engine|src|app|tests|bench") picks the top folders
# whose sources are checked.
set -euo pipefail
dir=$1
cxx=${2:-clang++}
folders=${3:-engine|src|app|tests|bench}
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
[ -f "$dir/compile_commands.json" ] || { echo "syntax-check: no $dir/compile_commands.json" >&2; exit 2; }

# A target built as one unit compiles a generated file that includes its sources: it is
# checked when its first source lies in FOLDERS.
in_folders() {
  local line source
  while IFS= read -r line; do
    source=${line##* -c }
    source=${source%% *}
    case $source in
      */Unity/unity_*) grep -m1 '^#include' "$source" | grep -q -E "\"$root/($folders)/" && printf '%s\n' "$line" ;;
      *) [[ $source =~ ^$root/($folders)/ ]] && printf '%s\n' "$line" ;;
    esac
  done
}

# One compile command a line, with the compiler swapped, no object or dependency file written.
commands=$(sed -n 's/^ *"command": "\(.*\)",\?$/\1/p' "$dir/compile_commands.json" |
  in_folders |
  sed -e 's/\\\(.\)/\1/g' \
      -e 's/ -o [^ ]*//' -e 's/ -MD//' -e 's/ -MT [^ ]*//' -e 's/ -MF [^ ]*//' |
  sed -e "s#^[^ ]*#$cxx -fsyntax-only#") || true
[ -n "$commands" ] || { echo "syntax-check: no compile commands in $dir" >&2; exit 2; }
count=$(printf '%s\n' "$commands" | wc -l)
echo "syntax-check: $count sources with $cxx"
printf '%s\n' "$commands" | tr '\n' '\0' | xargs -0 -P "$jobs" -n 1 sh -c
