#!/usr/bin/env bash
# Sets up, builds and runs every test:
#   1. g++ build, whole suite;
#   2. clang build with AddressSanitizer + UndefinedBehaviorSanitizer, whole suite;
#      then the layout (.clang-format) and the names (.clang-tidy) of the tree;
#   3. g++ build with ThreadSanitizer, whole suite;
#   4. clang libFuzzer targets, each run for a bounded time with ASan;
#   5. Windows (scripts/test-windows.sh, which also runs by itself): the
#      32-bit program (the product) and the x86_64 build cross-built; each
#      build's unit tests and end-to-end runs of kormserv.exe, headless and
#      as the dialog on a virtual X display (screenshots in
#      build/win32/kormserv-dialog.png and build/win64/...), the x86_64 build
#      under wine64 and the i686 build under 32-bit wine: natively where the
#      kernel runs 32-bit programs, emulated (qemu-i386) where it does not.
#      The x86_64 build also runs as a Windows service under wine64's
#      service manager;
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
bash "$root/scripts/package.sh" "$out/gcc" TGZ share/kormserv/systemd/ '*' bin/kormserv bin/server.so bin/kormbot \
  bin/kormserv-wine.sh share/doc/kormserv/README.md share/kormserv/demo/IPBANLIST.txt \
  share/kormserv/demo/ServerData/Deathmatch.txt '!Broken.txt'
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  run_suite asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKORM_SANITIZE=address -DKORM_BENCH=OFF
# The layout and the naming scheme, on the sources the clang build compiles.
echo "=== style"
bash "$root/scripts/check-style.sh" "$out/asan"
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
# Windows: both cross builds, each tested under its wine (test-windows.sh).
KORM_BUILD_ROOT="$out" bash "$root/scripts/test-windows.sh"
echo "=== all suites passed"
