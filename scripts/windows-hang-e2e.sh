#!/usr/bin/env bash
# windows-hang-e2e.sh <folder with kormserv.exe and server.dll> <kormbot> <wine>:
# kormserv.exe -headless -hang-exit 2 under wine, through the launcher: the
# Linux kormbot joins from 127.0.0.2 (logged); then the stand-in engine is
# told to hang in its frame (its "hang" console command), and the program
# ends by itself with status 3 within 3 s, having said so on its console
# and in ADMINLOG.txt, with IPLOG.txt whole.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "$1")"; kormbot="$(realpath "$2")"; wine="$3"
work="$(mktemp -d)"
server=""
# Kills a server that is still running (the launcher and its child, by
# their process ids), so no failed run leaves one behind.
kill_server() {
  [ -n "$server" ] || return 0
  pkill -KILL -P "$server" 2>/dev/null || true
  kill -KILL "$server" 2>/dev/null || true
}
trap 'kill_server; rm -rf "$work"' EXIT
cp -r "$root/demo/." "$work/"
rm -rf "$work/broken"
cp "$bin/kormserv.exe" "$bin/server.dll" "$work/"
cd "$work"
port=$((29000 + RANDOM % 1000))
fail() {
  echo "windows-hang-e2e: $*"
  for f in out.txt err.txt bot.txt IPLOG.txt ADMINLOG.txt; do echo "--- $f"; cat "$f" 2>/dev/null || true; done
  exit 1
}

mkfifo input
WINE="$wine" bash "$root/scripts/kormserv-wine.sh" ./kormserv.exe -headless -config Deathmatch -port "$port" \
  -hang-exit 2 <input >out.txt 2>err.txt &
server=$!
exec 7>input  # keeps the server's input open until the end
wait_for() {  # wait_for <file> <text>: up to 60 s
  for _ in $(seq 600); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
wait_for out.txt "Server is running." || fail "the server did not start"
"$kormbot" --server "127.0.0.1:$port" --bind 127.0.0.2 --name Hunter --time 4 >bot.txt 2>&1 || true
wait_for IPLOG.txt " - 127.0.0.2 - Hunter" || fail "the client was not logged"
# Alive and well past the limit before the hang: no false alarm.
sleep 3
kill -0 "$server" 2>/dev/null || fail "the program ended before its engine hung"

echo hang >&7
wait_for err.txt "hangs (requested)" || fail "the stand-in engine did not hang"
hung=$(date +%s%N)
ended=0
for _ in $(seq 100); do kill -0 "$server" 2>/dev/null || { ended=1; break; }; sleep 0.05; done
took_ms=$((($(date +%s%N) - hung) / 1000000))
[ "$ended" -eq 1 ] || fail "still running ${took_ms} ms after the hang"
status=0
wait "$server" || status=$?
server=""
exec 7>&-
[ "$status" -eq 3 ] || fail "exit status $status after the hang, not 3"
[ "$took_ms" -lt 3000 ] || fail "ended ${took_ms} ms after the hang, not within 3 s"
grep -qE '^[0-9]{2}:[0-9]{2}:[0-9]{2} - The engine has completed no update pass for 2 s: the program ends now \(exit status 3\)\.' \
  out.txt || fail "no console line about the hang"
grep -qaE $'^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} - hang - the engine completed no update pass for 2 s; the program ended with exit status 3\r$' \
  ADMINLOG.txt || fail "no hang line in ADMINLOG.txt"
[ "$(wc -l < ADMINLOG.txt)" -eq 1 ] || fail "ADMINLOG.txt holds more than one line"
# Every entry of IPLOG.txt is whole: a line end, then time, address and name.
if grep -avE $'^(\\*[0-9:]{8} - [0-9.]{10}\\* - 127\\.0\\.0\\.2 - Hunter)?\r?$' IPLOG.txt | grep -q .; then
  fail "IPLOG.txt holds a cut entry"
fi
echo "windows-hang-e2e: ended with status 3 ${took_ms} ms after the engine hung; console, ADMINLOG.txt and IPLOG.txt whole"
