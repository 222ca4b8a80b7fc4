#!/usr/bin/env bash
# launcher_notify_test.sh <kormserv-wine.sh> <fake_server> <notify_listen>:
# under a service manager (NOTIFY_SOCKET) the wine launcher sends READY=1
# only once the program has printed "Server is running." and STOPPING=1 at
# the stop, which still reaches the program as Ctrl+C; the program's output
# passes through byte for byte, with and without a service manager.
set -euo pipefail
launcher="$1"; fake="$2"; listen="$3"
work="$(mktemp -d)"
listener=""
trap '[ -z "$listener" ] || kill "$listener" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "launcher notify: $*"; failures=$((failures + 1)); }

# until_found <file> <fixed text> <tenths>: waits for a line holding the text.
until_found() {
  for _ in $(seq "$3"); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

expected="$(printf 'Initializing the server...\r\nServer initialized.\r\nServer is running.\r\nJ\xf6rg joined\r\nServer stopped.\r\nno line end')"

# run <with manager: 1 or 0>: one start and stop; the output must be the
# program's exactly, and the stop's status 0.
run() {
  local managed="$1" status=0
  rm -f "$work/go" "$work/out" "$work/heard"
  : > "$work/heard"
  if [ "$managed" -eq 1 ]; then
    "$listen" "$work/notify.sock" > "$work/heard" &
    listener=$!
    for _ in $(seq 100); do [ -S "$work/notify.sock" ] && break; sleep 0.05; done
    NOTIFY_SOCKET="$work/notify.sock" WINE="$fake" bash "$launcher" prog.exe "$work/go" > "$work/out" &
  else
    env -u NOTIFY_SOCKET WINE="$fake" bash "$launcher" prog.exe "$work/go" > "$work/out" &
  fi
  local pid=$!
  until_found "$work/out" "Server initialized." 100 || fail "the program's start lines never came through"
  sleep 0.5
  grep -q READY=1 "$work/heard" && fail "READY=1 before the program said the server runs"
  touch "$work/go"
  until_found "$work/out" "Server is running." 100 || fail "the running line never came through"
  if [ "$managed" -eq 1 ]; then
    until_found "$work/heard" READY=1 100 || fail "no READY=1 after the running line"
  fi
  kill -TERM "$pid"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "status $status after the stop (managed: $managed)"
  [ "$(cat "$work/out"; echo x)" = "${expected}x" ] || {
    fail "the output changed on its way (managed: $managed):"
    od -c "$work/out" | head -20
  }
  if [ "$managed" -eq 1 ]; then
    until_found "$work/heard" STOPPING=1 50 || fail "no STOPPING=1 at the stop"
    # systemd-notify follows each message with a barrier, which it waits on.
    local told
    told="$(grep -v '^BARRIER=1$' "$work/heard" | tr '\n' '|' || true)"
    [ "$told" = "READY=1 STATUS=Server is running.|STOPPING=1|" ] || fail "messages, in order: $told"
    kill "$listener" 2>/dev/null || true
    wait "$listener" 2>/dev/null || true
    listener=""
  fi
}

run 1
run 0
[ "$failures" -eq 0 ] || { echo "launcher notify: $failures faults"; exit 1; }
echo "launcher notify: READY after the running line, STOPPING at the stop, output unchanged"
