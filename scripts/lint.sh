#!/usr/bin/env bash
# The style and fault checks of our code: clang-format (.clang-format) and clang-tidy
# (.clang-tidy), each finding an error.
#   scripts/lint.sh          what changed since main: the changed lines' format, and clang-tidy on
#                            the libraries and test programs that hold a changed source
#   scripts/lint.sh --all    the whole tree
#   ... format / ... tidy    only the one check
# PB_LINT_BASE names the revision "since" means (default: the merge base with main, or with
# origin/main); PB_JOBS caps the parallel work. clang-tidy reads each library and test program as
# the one unit the build compiles it to, so the heavy headers are read once a library: the whole
# tree takes a few minutes on two cores. Its compile commands come from a configured build of its
# own (build-lint/, Clang, no precompiled headers), which is never built.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=changed
checks="format tidy"
for arg in "$@"; do
  case "$arg" in
    --all) mode=all ;;
    format | tidy) checks=$arg ;;
    *) echo "usage: scripts/lint.sh [--all] [format | tidy]" >&2; exit 2 ;;
  esac
done
jobs=${PB_JOBS:-$(nproc)}
ours='^(src|engine|app|tests|bench)/.*\.(cpp|h)$'

if [ "$mode" = changed ]; then
  base=${PB_LINT_BASE:-}
  if [ -z "$base" ]; then
    for ref in main origin/main; do
      if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
        base=$(git merge-base HEAD "$ref") && break
      fi
    done
  fi
  if [ -z "$base" ]; then
    echo "lint: no main branch to compare with; nothing checked (scripts/lint.sh --all checks everything)"
    exit 0
  fi
  # Committed since the base, and not yet committed; files that still exist.
  mapfile -t files < <({ git diff --name-only "$base" --; git ls-files --others --exclude-standard; } |
    sort -u | grep -E "$ours" | while read -r f; do [ -f "$f" ] && echo "$f"; done || true)
  if [ ${#files[@]} -eq 0 ]; then
    echo "lint: no source changed since $(git rev-parse --short "$base")"
    exit 0
  fi
  echo "lint: ${#files[@]} sources changed since $(git rev-parse --short "$base")"
else
  mapfile -t files < <(git ls-files | grep -E "$ours")
fi

status=0

# ---- Format -------------------------------------------------------------------------------------
if [[ " $checks " != *" format "* ]]; then
  :
elif [ "$mode" = changed ]; then
  # Only the lines the change touched: the rest of a file keeps whatever it had.
  out=$(git clang-format --diff --extensions cpp,h "$base" -- "${files[@]}" 2>&1 || true)
  if [ -n "$out" ] && ! grep -qE "^(no modified files to format|clang-format did not modify any files)" <<<"$out"; then
    echo "$out"
    echo "lint: these changed lines are not in the format of .clang-format (git clang-format $base fixes them)"
    status=1
  fi
else
  if ! printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 20 clang-format --dry-run --Werror; then
    echo "lint: files not in the format of .clang-format (clang-format -i FILE fixes one)"
    status=1
  fi
fi

# ---- clang-tidy ---------------------------------------------------------------------------------
[[ " $checks " == *" tidy "* ]] || exit $status
build=build-lint
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DPB_UNITY_BUILD=ON \
  -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The units: each unity source, and each source compiled apart. A unit is checked when it holds a
# changed source, or a source of a changed header's folder.
mapfile -t units < <(python3 - "$build/compile_commands.json" "$mode" "${files[@]}" <<'EOF'
import json, os, re, sys
db, mode, changed = sys.argv[1], sys.argv[2], sys.argv[3:]
root = os.getcwd()
want = {os.path.join(root, f) for f in changed if f.endswith(".cpp")}
folders = {os.path.dirname(os.path.join(root, f)) for f in changed if f.endswith(".h")}
for entry in json.load(open(db)):
    unit = entry["file"]
    if "/third_party/" in unit:
        continue
    if "/Unity/unity_" in unit:
        sources = re.findall(r'#include "([^"]+\.cpp)"', open(unit).read())
    else:
        sources = [unit]
    sources = [s for s in sources if s.startswith(root + "/") and "/third_party/" not in s]
    if sources and (mode == "all" or any(s in want or os.path.dirname(s) in folders for s in sources)):
        print(unit)
EOF
)
if [ ${#units[@]} -gt 0 ]; then
  echo "lint: clang-tidy on ${#units[@]} units"
  if ! printf '%s\n' "${units[@]}" | xargs -P "$jobs" -I{} sh -c 'clang-tidy -quiet -p "$0" --header-filter="$1" "$2" 2>/dev/null' "$build" "^$PWD/(src|engine|app|tests|bench)/" {}; then
    echo "lint: clang-tidy found faults (above; .clang-tidy names the checks)"
    status=1
  fi
fi
exit $status
