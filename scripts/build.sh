#!/usr/bin/env bash
# build.sh <build folder> [cmake options...]: configures and builds everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
jobs="${KORM_JOBS:-$(nproc)}"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="${KORM_BUILD_TYPE:-RelWithDebInfo}" -DKORM_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
