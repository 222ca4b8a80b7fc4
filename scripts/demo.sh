#!/usr/bin/env bash
# Sets up, builds and starts the console window on the bundled demo: the
# stand-in engine hosts the demo's Deathmatch configuration on 127.0.0.1 and a
# few stand-in clients join (one from a banned address, which is kicked).
# Extra arguments go to kormserv (for example -headless, or -config Hunt).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${KORM_BUILD_ROOT:-$root/build}"
bash "$root/scripts/setup.sh"
# The build prints nothing; say why the terminal stays quiet meanwhile.
echo "demo: building in $out/gcc (the first build takes several minutes)..."
bash "$root/scripts/build.sh" "$out/gcc" -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
bin="$out/gcc/bin"

# The server works in a copy of the demo folder, so its IP log and ban list
# never land in the source tree.
work="$out/demo-run"
rm -rf "$work"
mkdir -p "$work"
cp -r "$root/demo/." "$work/"
rm -rf "$work/broken"
cd "$work"

config=Deathmatch
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  if [[ "${args[$i],,}" == "-config" && $((i + 1)) -lt ${#args[@]} ]]; then config="${args[$((i + 1))]}"; fi
done
port="$(awk -F= 'tolower($1) ~ /portid/ {gsub(/[^0-9]/, "", $2); print $2; exit}' "ServerData/$config.txt")"
port="${port:-27888}"

# Stand-in clients, started once the server is up; their output goes to a log
# so it never draws over the window.
(
  sleep 3
  i=0
  for bot in "127.0.0.2 Hunter 30" "127.0.0.3 Ripper 80" "127.0.0.9 Banned 10" "127.0.0.4 Stalker 150"; do
    set -- $bot
    "$bin/kormbot" --server "127.0.0.1:$port" --bind "$1" --name "$2" --lag "$3" \
      --kills $((i * 3)) --score $((i * 120)) --lives $((3 - i % 3)) >>"$work/bots.log" 2>&1 &
    i=$((i + 1))
    sleep 6
  done
  wait
) &
bots=$!
trap 'kill $bots 2>/dev/null; pkill -f "$bin/kormbot" 2>/dev/null || true' EXIT

if [[ " ${args[*]-} " != *" -config "* && " ${args[*],,} " != *" -config "* ]]; then
  args=(-config "$config" "${args[@]}")
fi
"$bin/kormserv" "${args[@]}"
