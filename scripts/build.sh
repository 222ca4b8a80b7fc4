#!/usr/bin/env bash
# build.sh <build folder> [cmake options...]: configures and builds everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
jobs="${KORM_JOBS:-$(nproc)}"
# ccache, where present, makes a rebuild of an unchanged tree cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="${KORM_BUILD_TYPE:-RelWithDebInfo}" -DKORM_WERROR=ON \
  ${launcher[@]+"${launcher[@]}"} "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
