#!/usr/bin/env bash
# windows-service-e2e.sh <folder with kormserv.exe and server.dll> <kormbot> <wine>:
# kormserv.exe as a Windows service under wine's service manager, in one run:
# -service install in a copy of the demo folder (the service's command line
# and description in the registry; wine takes the recovery actions without
# keeping them, so they are not looked for), `sc start`, the server's console
# lines in SERVICE.log, the Linux kormbot joining (logged in IPLOG.txt and
# counted in the service's description), `sc stop` as the server's clean
# stop (exit status 0), -service uninstall (the service is gone).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "$1")"; kormbot="$(realpath "$2")"; wine="$3"
work="$(mktemp -d)"
name="KormE2E$RANDOM"
key="HKLM\\System\\CurrentControlSet\\Services\\$name"
installed=0
# A failed run still removes its service, so no later start of the prefix
# starts it again.
cleanup() {
  if [ "$installed" -eq 1 ]; then (cd "$work" && timeout 60 "$wine" ./kormserv.exe -service uninstall "$name" >/dev/null 2>&1) || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$root/demo/." "$work/"
rm -rf "$work/broken"
cp "$bin/kormserv.exe" "$bin/server.dll" "$work/"
cd "$work"
port=$((29000 + RANDOM % 1000))
fail() {
  echo "windows-service-e2e: $*"
  for f in install.txt sc.txt query.txt SERVICE.log bot.txt IPLOG.txt uninstall.txt; do echo "--- $f"; cat "$f" 2>/dev/null || true; done
  exit 1
}
wait_for() {  # wait_for <seconds> <command...>: until the command succeeds
  local tenths=$(( $1 * 10 )); shift
  for _ in $(seq "$tenths"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
in_file() { grep -qF -- "$2" "$1"; }
registry() {  # registry <value name>: its line from the service's key
  "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | grep -F "$1" || true
}

# A name with a blank would be quoted on the service's command line; this
# one shows the options and the folder carried there.
"$wine" ./kormserv.exe -service install "$name" -config Deathmatch -port "$port" -name "Service Test" >install.txt 2>&1 \
  || fail "the install failed"
installed=1
grep -qF "Service $name installed" install.txt || fail "no install report"
image="$(registry ImagePath)"
case "$image" in
  *'kormserv.exe" -service run '"$name"' '*' -config Deathmatch -port '"$port"' -name "Service Test"'*) ;;
  *) fail "unexpected service command line: $image" ;;
esac
[ -n "$(registry Description)" ] || fail "no description"

# The service starts in the system's folder; it must find its own.
# An automatic service may have been started already by a wine boot in
# between (error 1056: already running); that start is as good as ours.
"$wine" sc start "$name" >sc.txt 2>&1 || grep -q "1056" sc.txt || fail "sc start failed"
wait_for 60 in_file SERVICE.log "Server is running." || fail "the service's server did not start"
"$kormbot" --server "127.0.0.1:$port" --bind 127.0.0.2 --name Hunter --time 25 --wait 40 >bot.txt 2>&1 &
bot=$!
wait_for 60 in_file IPLOG.txt " - 127.0.0.2 - Hunter" || fail "the client was not logged"
wait_for 10 in_file SERVICE.log "(127.0.0.2:" || fail "the client's join is not in SERVICE.log"
# The count is published at most every 10 s.
description_has_player() { registry Description | grep -qF "players: 1/"; }
wait_for 30 description_has_player || fail "the description does not count the player: $(registry Description)"

"$wine" sc stop "$name" >>sc.txt 2>&1 || fail "sc stop failed"
wait_for 60 in_file SERVICE.log "Server stopped." || fail "no clean stop"
stopped() { "$wine" sc query "$name" 2>/dev/null | tr -d '\r' | grep -q "STOPPED"; }
wait_for 30 stopped || fail "the service did not report its stop"
"$wine" sc query "$name" 2>/dev/null | tr -d '\r' >query.txt
grep -Eq "WIN32_EXIT_CODE *: *0 " query.txt || fail "the service did not stop with status 0"
kill "$bot" 2>/dev/null || true
wait "$bot" 2>/dev/null || true

"$wine" ./kormserv.exe -service uninstall "$name" >uninstall.txt 2>&1 || fail "the uninstall failed"
installed=0
grep -qF "Service $name removed." uninstall.txt || fail "no removal report"
if "$wine" sc query "$name" >/dev/null 2>&1; then fail "the service is still there after the uninstall"; fi
echo "windows-service-e2e: installed, started, hosted 127.0.0.2, stopped cleanly, removed"
