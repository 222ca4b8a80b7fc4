#!/usr/bin/env bash
# windows-e2e.sh <folder with kormserv.exe and server.dll> <kormbot> <wine>:
# kormserv.exe -headless under wine hosts the demo's Deathmatch session; the
# Linux kormbot joins from 127.0.0.2 (kept and logged) and from the banned
# 127.0.0.9 (kicked and logged as such); the console's /ban and /unban
# rewrite IPBANLIST.txt (the unban gives back its bytes exactly) and each
# leaves its line in ADMINLOG.txt; SIGTERM to the launcher
# (kormserv-wine.sh, which hands it on as Ctrl+C) stops it with status 0.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "$1")"; kormbot="$(realpath "$2")"; wine="$3"
work="$(mktemp -d)"
server=""
# stop_server <tenths of a second>: SIGTERM to the launcher, which hands it
# on as Ctrl+C; a program still running after the bound is killed with its
# launcher (by their process ids, the program being the launcher's child),
# so no failed run leaves a server behind.
stop_server() {
  [ -n "$server" ] || return 0
  kill -TERM "$server" 2>/dev/null || true
  for _ in $(seq "$1"); do kill -0 "$server" 2>/dev/null || return 0; sleep 0.1; done
  pkill -KILL -P "$server" 2>/dev/null || true
  kill -KILL "$server" 2>/dev/null || true
  return 1
}
trap 'stop_server 100 || true; rm -rf "$work"' EXIT
cp -r "$root/demo/." "$work/"
rm -rf "$work/broken"
cp "$bin/kormserv.exe" "$bin/server.dll" "$work/"
cd "$work"
port=$((28000 + RANDOM % 1000))
fail() { echo "windows-e2e: $*"; for f in out.txt err.txt bot1.txt bot2.txt IPLOG.txt IPBANLIST.txt ADMINLOG.txt; do echo "--- $f"; cat "$f" 2>/dev/null || true; done; exit 1; }

mkfifo input
WINE="$wine" bash "$root/scripts/kormserv-wine.sh" ./kormserv.exe -headless -config Deathmatch -port "$port" <input >out.txt 2>err.txt &
server=$!
exec 7>input  # keeps the server's input open until the end
wait_for() {  # wait_for <file> <text>: up to 60 s
  for _ in $(seq 600); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
wait_for out.txt "Server is running." || fail "the server did not start"
"$kormbot" --server "127.0.0.1:$port" --bind 127.0.0.2 --name Hunter --time 8 >bot1.txt 2>&1 &
kept=$!
"$kormbot" --server "127.0.0.1:$port" --bind 127.0.0.9 --name Banned --time 8 >bot2.txt 2>&1 || true
wait $kept || true
wait_for IPLOG.txt " - 127.0.0.2 - Hunter" || fail "the kept client was not logged"
wait_for IPLOG.txt " - 127.0.0.9 - Banned - Autokicked - IP BANNED" || fail "the banned client was not kicked"
if grep -q "127.0.0.2 - Hunter - Autokicked" IPLOG.txt; then fail "the kept client was kicked"; fi

# The console's own commands: the rewrite goes through the Windows replace
# call, and the file holds the ban before the answer is printed.
cp IPBANLIST.txt banlist.before
echo "/ban 10.20.30.40 30m wine check" >&7
wait_for out.txt "10.20.30.40 for 30m (reason: wine check); written to IPBANLIST.txt." || fail "/ban was not answered"
grep -q $'reason=wine check\r$' IPBANLIST.txt || fail "the ban's record is not in the file"
grep -q $'^10.20.30.40\r$' IPBANLIST.txt || fail "the banned address is not in the file"
[ ! -e IPBANLIST.txt.new ] || fail "the rewrite left its new file behind"
echo "/unban 10.20.30.40" >&7
wait_for out.txt "10.20.30.40 (reason: wine check); removed from IPBANLIST.txt." || fail "/unban was not answered"
cmp -s IPBANLIST.txt banlist.before || fail "the unban did not give back the file as it was"
grep -q " - ban - by headless input - 10.20.30.40 - 30m: wine check"$'\r$' ADMINLOG.txt || fail "no admin log line for /ban"
grep -q " - unban - by headless input - 10.20.30.40 - #" ADMINLOG.txt || fail "no admin log line for /unban"

# A server that ignores the stop must fail the run, not hang it.
if ! stop_server 300; then
  server=""
  fail "kormserv.exe did not stop within 30 s of SIGTERM"
fi
status=0
wait "$server" || status=$?
server=""
exec 7>&-
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
grep -qF "Server stopped." out.txt || fail "no clean stop"
echo "windows-e2e: hosted, logged 127.0.0.2, kicked 127.0.0.9, banned and unbanned by the console, stopped cleanly"
