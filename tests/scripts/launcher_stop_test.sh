#!/usr/bin/env bash
# launcher_stop_test.sh <kormserv-wine.sh> <quick_stop>: a SIGTERM to the wine
# launcher ends with the program's own exit status, also when the program
# ends the moment the launcher hands the stop on. quick_stop stands in for
# wine and the program; it is as quick to end as a program can be, so each
# round gives the launcher's wait the least time there is.
set -euo pipefail
launcher="$1"; helper="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# stop_once <status the program ends with>: starts the launcher, waits until
# the program runs, sends SIGTERM; fails when the launcher's status differs.
stop_once() {
  local out="$work/out" status=0
  : > "$out"
  WINE="$helper" bash "$launcher" "$1" > "$out" &
  local pid=$!
  for _ in $(seq 1000); do grep -q ready "$out" && break; sleep 0.01; done
  kill -TERM "$pid"
  wait "$pid" || status=$?
  if [ "$status" -ne "$1" ]; then
    echo "launcher: status $status after SIGTERM, the program ended with $1"
    failures=$((failures + 1))
  fi
}

for round in $(seq 40); do stop_once $((round % 2 ? 0 : 7)); done
[ "$failures" -eq 0 ] || { echo "launcher: $failures stops reported the wrong status"; exit 1; }
echo "launcher: every stop reported the program's own status"
