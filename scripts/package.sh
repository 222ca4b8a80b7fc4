#!/usr/bin/env bash
# package.sh <build folder> <generator> <unit folder> <unit pattern> <entries...>:
# cpack into <build folder>/package, then check-package.sh on the archive
# with the entries it must hold (!NAME: must not) and, in <unit folder>,
# each unit of dist/systemd/ that matches <unit pattern>.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1" generator="$2" units="$3" pattern="$4"; shift 4
echo "=== $(basename "$build"): package ($generator)"
rm -rf "$build/package"
(cd "$build" && cpack -G "$generator" -B "$build/package" >/dev/null)
entries=("$@")
for unit in "$root"/dist/systemd/$pattern; do
  [ -f "$unit" ] && entries+=("$units$(basename "$unit")")
done
archive=""
for candidate in "$build/package"/kormserv-*.tar.gz "$build/package"/kormserv-*.zip; do
  if [ -f "$candidate" ]; then archive="$candidate"; break; fi
done
[ -n "$archive" ] || { echo "package: cpack made no archive in $build/package"; exit 1; }
bash "$root/scripts/check-package.sh" "$archive" "${entries[@]}"
