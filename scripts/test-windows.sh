#!/usr/bin/env bash
# test-windows.sh: the Windows stage of test.sh, runnable by itself after a
# Linux g++ build (it needs build/gcc/bin/kormbot) and scripts/setup.sh:
#   - both Windows builds cross-built (i686, the product; x86_64);
#   - x86_64: unit tests, the Microsoft-ABI engine driven for real, the
#     headless end-to-end runs (a clean stop, and the end after a hung
#     engine) and the dialog end-to-end run under wine64;
#   - i686: the same under 32-bit wine, natively where the kernel runs 32-bit
#     programs, else with wine's 32-bit loader under qemu-i386 (setup.sh puts
#     that in place). The route taken is printed; when neither can run the
#     32-bit program, the stage fails.
# KORM_BUILD_ROOT names the build folder (default build/); KORM_WINDOWS the
# builds to test (default "win32 win64"; one alone for a quicker check).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${KORM_BUILD_ROOT:-$root/build}"
kormbot="$out/gcc/bin/kormbot"
[ -x "$kormbot" ] || { echo "windows: $kormbot is missing: build the Linux g++ build first"; exit 1; }

# Each wine prefix is made once per run, without the installers that would
# wait for a click.
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
wine64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wine32=/usr/lib/wine/wine
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
win_build() {  # win_build <name> <arch> <tests ON|OFF> <targets...>
  local name="$1" arch="$2" tests="$3"; shift 3
  echo "=== $name: build"
  cmake -S "$root" -B "$out/$name" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$arch-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE="${KORM_BUILD_TYPE:-RelWithDebInfo}" -DKORM_WERROR=ON -DKORM_BENCH=OFF -DKORM_TESTS="$tests" \
    ${launcher[@]+"${launcher[@]}"} >/dev/null
  cmake --build "$out/$name" -j "${KORM_JOBS:-$(nproc)}" --target "$@"
}
# new_prefix <prefix> <wine> [WINEARCH]: a fresh prefix with wine's fonts.
# Debian's wine does not look into fonts-wine's folder by itself: without
# them its dialogs get a wider stand-in font that cuts their labels.
new_prefix() {
  rm -rf "$1"
  local arch=()
  [ -n "${3:-}" ] && arch=("WINEARCH=$3")
  env ${arch[@]+"${arch[@]}"} WINEPREFIX="$1" timeout 300 "$2" wineboot -i >/dev/null 2>&1 ||
    { echo "wine: the prefix $1 could not be made"; exit 1; }
  if [ -d /usr/share/wine/fonts ] && [ -d "$1/drive_c/windows/Fonts" ]; then
    cp /usr/share/wine/fonts/* "$1/drive_c/windows/Fonts/"
  fi
}
wineserver_of() { echo "$(dirname "$(realpath "$1")")/wineserver"; }
seconds() { echo $(( $(date +%s) - $1 )); }
# run_tests <name> <wine> <route>: the build's ctest, then the headless and
# the dialog end-to-end runs, each timed.
run_tests() {
  local name="$1" wine="$2" start
  testing_wine="$wine"
  export WINEPREFIX="$out/wine-prefix-$name"
  start=$(date +%s)
  new_prefix "$WINEPREFIX" "$wine" "$3"
  echo "=== $name: wine prefix made in $(seconds "$start") s"
  start=$(date +%s)
  (cd "$out/$name" && ctest --output-on-failure --timeout 300)
  echo "=== $name: ctest in $(seconds "$start") s"
  start=$(date +%s)
  bash "$root/scripts/windows-e2e.sh" "$out/$name/bin" "$kormbot" "$wine"
  echo "=== $name: headless end-to-end in $(seconds "$start") s"
  # The hang run times the program's own end to the second, which the
  # emulated 32-bit route is too slow to judge, and the service run needs
  # the service manager of a 64-bit prefix: both run on the x86_64 build.
  if [ "$name" = win64 ]; then
    start=$(date +%s)
    bash "$root/scripts/windows-hang-e2e.sh" "$out/$name/bin" "$kormbot" "$wine"
    echo "=== $name: hung engine end-to-end in $(seconds "$start") s"
    start=$(date +%s)
    bash "$root/scripts/windows-service-e2e.sh" "$out/$name/bin" "$kormbot" "$wine"
    echo "=== $name: Windows service end-to-end in $(seconds "$start") s"
  fi
  start=$(date +%s)
  bash "$root/scripts/windows-dialog-e2e.sh" "$out/$name/bin" "$kormbot" "$wine" "$out/$name/kormserv-dialog.png"
  echo "=== $name: dialog end-to-end in $(seconds "$start") s"
  "$(wineserver_of "$wine")" -k >/dev/null 2>&1 || true
  unset WINEPREFIX
}
# A step that fails inside run_tests leaves no wine processes of its prefix.
testing_wine=""
trap 'if [ -n "${WINEPREFIX:-}" ] && [ -n "$testing_wine" ]; then
        "$(wineserver_of "$testing_wine")" -k >/dev/null 2>&1 || true; fi' EXIT

# How this machine runs 32-bit Windows programs: "native", "emulated", or
# nothing (with the reason on standard error).
win32_route() {
  if [ ! -x "$wine32" ]; then
    echo "no 32-bit wine ($wine32): scripts/setup.sh installs wine32" >&2
    return 1
  fi
  local route qemu_major loader_says
  if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    route=native
  elif [ "$(dpkg-divert --truename "$wine32" 2>/dev/null)" = "$wine32.real" ] && command -v qemu-i386 >/dev/null; then
    # Older emulators take minutes to start each wine process and never
    # finish a prefix: better to say so now than to time out test by test.
    qemu_major="$(qemu-i386 --version | sed -nE '1s/.*version ([0-9]+)\..*/\1/p')"
    if [ "${qemu_major:-0}" -lt 10 ]; then
      echo "qemu-i386 ${qemu_major:-?} cannot run wine, 10 or later can: scripts/setup.sh installs it" >&2
      return 1
    fi
    route=emulated
  else
    echo "the kernel runs no 32-bit programs and wine's 32-bit loader is not emulated: scripts/setup.sh sets that up" >&2
    return 1
  fi
  # The loader itself answers, by whichever route.
  if ! loader_says="$(timeout 60 "$wine32" --version 2>&1)"; then
    echo "wine's 32-bit loader does not start ($route): $loader_says" >&2
    return 1
  fi
  echo "$route"
}

targets=(kormserv server test_platform test_engine probe_driver test_win32res test_win32ui kormserv-probe)
builds=" ${KORM_WINDOWS:-win32 win64} "
ran=""
# Before anything is built: a machine that cannot run the product fails now.
if [[ "$builds" == *" win32 "* ]]; then
  if ! route="$(win32_route)"; then
    echo "=== win32: FAILED: this machine cannot run the 32-bit program"
    exit 1
  fi
  win_build win32 i686 ON "${targets[@]}"
  # Unpacked beside the game's server.dll: ours must not be in it.
  bash "$root/scripts/package.sh" "$out/win32" ZIP "" '*wine*' kormserv.exe README.md kormserv-wine.sh '!server.dll'
fi
if [[ "$builds" == *" win64 "* ]]; then
  win_build win64 x86_64 ON "${targets[@]}"
  echo "=== win64: test under wine64"
  run_tests win64 "$wine64" ""
  ran="the x86_64 build under wine64"
fi
if [[ "$builds" == *" win32 "* ]]; then
  case "$route" in
    native) echo "=== win32: test under 32-bit wine, natively (the kernel runs 32-bit programs)" ;;
    emulated) echo "=== win32: test under 32-bit wine, emulated (wine's 32-bit loader under $(qemu-i386 --version | head -1))" ;;
  esac
  run_tests win32 "$wine32" win32
  ran="${ran:+$ran and }the i686 build under 32-bit wine ($route)"
fi
[ -n "$ran" ] || { echo "windows: KORM_WINDOWS names no build (win32, win64)"; exit 1; }
echo "=== windows: ran $ran: unit tests, the Microsoft-ABI engine driven for real, headless (clean stop, hung engine) and dialog end-to-end"
