#!/usr/bin/env bash
# check-style.sh <build folder with compile_commands.json>
# The layout (.clang-format) and the naming scheme (.clang-tidy) on the whole
# tree: every tracked C++ file for the layout; every source file the build
# compiles for the names (with the headers they include). Fails on the first
# file that breaks either, naming file:line and the rule.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?usage: check-style.sh <build folder>}"
[ -f "$build/compile_commands.json" ] || { echo "check-style: no $build/compile_commands.json" >&2; exit 2; }
format="$(command -v clang-format-14 || command -v clang-format)"
tidy="$(command -v run-clang-tidy-14 || command -v run-clang-tidy)"
jobs="${KORM_JOBS:-$(nproc)}"

mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ "${#files[@]}" -gt 0 ] || { echo "check-style: git lists no C++ files" >&2; exit 2; }
echo "check-style: layout of ${#files[@]} files"
"$format" --dry-run --Werror "${files[@]}"

# Only this repository's sources, not those CMake fetched or generated.
root="$(pwd)"
sources="^$root/(admin|app|attrib|bench|config|engine|fuzz|kormbot|kormsim|platform|res|tests|ui)/"
count="$(grep -cE "\"file\": \"${sources#^}" "$build/compile_commands.json" || true)"
[ "$count" -gt 0 ] || { echo "check-style: $build compiles none of the sources" >&2; exit 2; }
echo "check-style: names in the $count sources $build compiles"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! "$tidy" -quiet -j "$jobs" -p "$build" "$sources" >"$log" 2>&1; then
  { grep -E "(warning|error):" "$log" || cat "$log"; } | sort -u | head -100 >&2 || true
  echo "check-style: names break the scheme (docs/STYLE.md)" >&2
  exit 1
fi
echo "check-style: layout and names as the scheme says"
