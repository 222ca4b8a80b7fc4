#!/usr/bin/env bash
# check-package.sh <archive (.zip or .tar.gz)> <entry>...: lists the archive
# and checks that each named entry is in it, or, for an entry written
# !NAME, that no entry has that file name (in any folder). Paths are taken
# below the archive's top folder when all its entries share one. Prints the
# listing and exits 1 naming what is wrong.
set -euo pipefail
archive="$1"; shift
[ -f "$archive" ] || { echo "check-package: no archive $archive"; exit 1; }
listing="$(python3 - "$archive" <<'PY'
import sys, tarfile, zipfile
path = sys.argv[1]
if path.endswith(".zip"):
    names = zipfile.ZipFile(path).namelist()
else:
    names = tarfile.open(path).getnames()
names = [n.rstrip("/") for n in names if n.rstrip("/")]
tops = {n.split("/", 1)[0] for n in names}
if len(tops) == 1 and any("/" in n for n in names):
    names = [n.split("/", 1)[1] for n in names if "/" in n]
print("\n".join(sorted(names)))
PY
)"
missing=()
for entry in "$@"; do
  if [[ "$entry" == !* ]]; then
    name="${entry#!}"
    if grep -qE "(^|/)${name//./\\.}\$" <<<"$listing"; then missing+=("unwanted $name"); fi
  elif ! grep -qxF -- "$entry" <<<"$listing"; then
    missing+=("$entry")
  fi
done
if ((${#missing[@]})); then
  echo "check-package: $(basename "$archive"):"
  printf '  %s\n' "${missing[@]}"
  echo "--- its entries:"
  echo "$listing"
  exit 1
fi
echo "check-package: $(basename "$archive") holds the $# expected entries"
