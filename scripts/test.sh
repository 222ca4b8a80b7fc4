#!/usr/bin/env bash
# Sets up, builds and runs every test:
#   1. g++ build, whole suite;
#   2. clang build with AddressSanitizer + UndefinedBehaviorSanitizer, whole suite;
#   3. g++ build with ThreadSanitizer, whole suite;
#   4. clang libFuzzer targets, each run for a bounded time with ASan;
#   5. Windows: the 32-bit program (the product) cross-built and linked; the
#      x86_64 build's unit tests and end-to-end runs of kormserv.exe under
#      wine64, headless and as the dialog on a virtual X display (its
#      screenshot is written to build/win64/kormserv-dialog.png); the 32-bit
#      build's tests as well where this machine runs 32-bit Windows programs;
#      kormserv.exe as a Windows service under wine64's service manager;
#   6. the release archives: the Linux .tar.gz of the g++ build and the
#      Windows ZIP of the i686 build, each checked for its entries.
# Any failure stops the script with a non-zero status.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${KORM_BUILD_ROOT:-$root/build}"
fuzz_seconds="${KORM_FUZZ_SECONDS:-30}"
# A single input running longer than this is a hang and fails the run; well
# under the run's time, so a hang cannot hide behind the end of the run.
fuzz_timeout=$(( fuzz_seconds / 3 > 0 ? fuzz_seconds / 3 : 1 ))

bash "$root/scripts/setup.sh"

run_suite() {  # run_suite <name> <cmake options...>
  local name="$1"; shift
  echo "=== $name: build"
  bash "$root/scripts/build.sh" "$out/$name" "$@"
  echo "=== $name: test"
  (cd "$out/$name" && ctest --output-on-failure --timeout 300 -j "${KORM_TEST_JOBS:-2}")
}

run_suite gcc -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++

# package <build> <generator> <unit folder> <unit pattern> <entries...>:
# cpack into <build>/package, then check-package.sh on the archive with the
# entries it must hold (!NAME: must not) and, in <unit folder>, each unit of
# dist/systemd/ that matches <unit pattern>.
package() {
  local name="$1" generator="$2" units="$3" pattern="$4"; shift 4
  echo "=== $name: package ($generator)"
  rm -rf "$out/$name/package"
  (cd "$out/$name" && cpack -G "$generator" -B "$out/$name/package" >/dev/null)
  local entries=("$@") unit
  for unit in "$root"/dist/systemd/$pattern; do
    [ -f "$unit" ] && entries+=("$units$(basename "$unit")")
  done
  local archive
  for archive in "$out/$name/package"/kormserv-*.tar.gz "$out/$name/package"/kormserv-*.zip; do
    [ -f "$archive" ] && break
  done
  bash "$root/scripts/check-package.sh" "$archive" "${entries[@]}"
}
package gcc TGZ share/kormserv/systemd/ '*' bin/kormserv bin/server.so bin/kormbot bin/kormserv-wine.sh \
  share/doc/kormserv/README.md share/kormserv/demo/IPBANLIST.txt share/kormserv/demo/ServerData/Deathmatch.txt \
  '!Broken.txt'
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  run_suite asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKORM_SANITIZE=address -DKORM_BENCH=OFF
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  run_suite tsan -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DKORM_SANITIZE=thread -DKORM_BENCH=OFF

echo "=== fuzz: build"
bash "$root/scripts/build.sh" "$out/fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKORM_FUZZ=ON -DKORM_TESTS=OFF -DKORM_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
shopt -s nullglob
for target in "$out"/fuzz/bin/fuzz_*; do
  name="$(basename "$target")"
  corpus="$out/fuzz/corpus-$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/seeds/$name" ] && seeds+=("$root/fuzz/seeds/$name")
  # The targets that read attribute files share the format's tokens.
  flags=()
  case "$name" in
    fuzz_attrib|fuzz_config) flags+=("-dict=$root/fuzz/attrib.dict") ;;
  esac
  echo "=== fuzz: $name for ${fuzz_seconds}s"
  ASAN_OPTIONS=halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1 \
    "$target" -max_total_time="$fuzz_seconds" -timeout="$fuzz_timeout" -rss_limit_mb=2048 -print_final_stats=1 \
    ${flags[@]+"${flags[@]}"} "$corpus" "${seeds[@]}" \
    > "$out/fuzz/$name.log" 2>&1 || { tail -50 "$out/fuzz/$name.log"; echo "fuzz: $name failed"; exit 1; }
  grep -E '^(stat::number_of_executed_units|Done)' "$out/fuzz/$name.log" || true
done
# Windows. Each wine prefix is made once per run, without the installers
# that would wait for a click.
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
wine64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
win_build() {  # win_build <name> <arch> <tests ON|OFF> <targets...>
  local name="$1" arch="$2" tests="$3"; shift 3
  echo "=== $name: build"
  cmake -S "$root" -B "$out/$name" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$arch-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE="${KORM_BUILD_TYPE:-RelWithDebInfo}" -DKORM_WERROR=ON -DKORM_BENCH=OFF -DKORM_TESTS="$tests" >/dev/null
  cmake --build "$out/$name" -j "${KORM_JOBS:-$(nproc)}" --target "$@"
}
win_build win32 i686 ON kormserv server test_platform test_engine probe_driver test_win32res test_win32ui kormserv-probe
# Unpacked beside the game's server.dll: ours must not be in it.
package win32 ZIP "" '*wine*' kormserv.exe README.md kormserv-wine.sh '!server.dll'
win_build win64 x86_64 ON kormserv server test_platform test_engine probe_driver test_win32res test_win32ui kormserv-probe
export WINEPREFIX="$out/wine64-prefix"
rm -rf "$WINEPREFIX"
timeout 300 "$wine64" wineboot -i >/dev/null 2>&1 || { echo "wine: the prefix could not be made"; exit 1; }
# Debian's wine does not look into fonts-wine's folder by itself: without
# these its dialogs get a wider stand-in font that cuts their labels.
wine_fonts() {  # wine_fonts <prefix>
  if [ -d /usr/share/wine/fonts ] && [ -d "$1/drive_c/windows/Fonts" ]; then
    cp /usr/share/wine/fonts/* "$1/drive_c/windows/Fonts/"
  fi
}
wine_fonts "$WINEPREFIX"
echo "=== win64: test under wine64"
(cd "$out/win64" && ctest --output-on-failure --timeout 300)
bash "$root/scripts/windows-e2e.sh" "$out/win64/bin" "$out/gcc/bin/kormbot" "$wine64"
bash "$root/scripts/windows-service-e2e.sh" "$out/win64/bin" "$out/gcc/bin/kormbot" "$wine64"
bash "$root/scripts/windows-dialog-e2e.sh" "$out/win64/bin" "$out/gcc/bin/kormbot" "$wine64" "$out/win64/kormserv-dialog.png"
"$(dirname "$(realpath "$wine64")")/wineserver" -k >/dev/null 2>&1 || true
ran="x86_64 (unit tests, ABI engine, headless, service and dialog end-to-end under wine64)"
# 32-bit Windows programs need wine32 and a kernel that runs 32-bit code.
# The probe: -check of a missing configuration runs and reports message 11.
runs_win32() {
  command -v wine >/dev/null 2>&1 || return 1
  local status=0
  WINEPREFIX="$out/wine32-prefix" timeout 120 wine "$out/win32/bin/kormserv.exe" -check -config none >/dev/null 2>&1 || status=$?
  [ "$status" -ge 10 ] && [ "$status" -le 13 ]
}
if runs_win32; then
  echo "=== win32: test under wine (unit tests, the Microsoft-ABI engine driven for real, end-to-end)"
  wine_fonts "$out/wine32-prefix"
  (cd "$out/win32" && WINEPREFIX="$out/wine32-prefix" ctest --output-on-failure --timeout 300)
  WINEPREFIX="$out/wine32-prefix" bash "$root/scripts/windows-e2e.sh" "$out/win32/bin" "$out/gcc/bin/kormbot" wine
  ran="$ran and i686 (unit tests, ABI engine and end-to-end under wine)"
else
  echo "=== win32: this machine cannot run 32-bit Windows programs; the i686 build was built and linked only"
fi
echo "=== windows: ran the $ran builds"
echo "=== all suites passed"
