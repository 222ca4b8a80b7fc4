#!/usr/bin/env bash
# kormserv-wine.sh <kormserv.exe> [options...]: runs the Windows program
# under wine on Linux the way a service manager or a shell expects of a
# server. Wine ends a Windows process on SIGTERM or SIGHUP at once, without
# the console event that lets the program stop the server and write its
# last lines. Here SIGTERM, SIGHUP and SIGINT sent to this script become one
# SIGINT for the program, which wine turns into the console's Ctrl+C:
# "Server stopped.", nothing lost, and the program's own exit status.
# WINE names the wine command (default: wine).
#
# Started by systemd with Type=notify (NOTIFY_SOCKET set), it speaks for the
# program: READY=1 once the program prints "Server is running.", STOPPING=1
# when the stop comes. The messages go through systemd-notify, a process of
# its own, so the unit needs NotifyAccess=all (systemd-notify waits until
# systemd has read each message, so none is lost to its quick end). The
# program's output passes through unchanged, byte for byte.
set -u
if [ $# -lt 1 ]; then
  echo "usage: kormserv-wine.sh <kormserv.exe> [options...]" >&2
  exit 2
fi
exe="$1"; shift

# notify <systemd-notify arguments...>: nothing without a service manager.
notify() {
  [ -n "${NOTIFY_SOCKET:-}" ] || return 0
  systemd-notify "$@" >/dev/null 2>&1 || true
}

# Reads the copy of the program's output for the line that says the server
# runs; reads on to the end, so the copy never blocks the output.
watch_output() {
  local line ready=0
  while IFS= read -r line; do
    if [ "$ready" -eq 0 ] && [ "${line%$'\r'}" = "Server is running." ]; then
      notify READY=1 "STATUS=Server is running."
      ready=1
    fi
  done
}

# The program writes into a FIFO; tee copies its bytes unchanged to this
# script's standard output and to the watcher. -p: a watcher that is gone
# does not stop the output.
fifo_dir="$(mktemp -d)" || exit 1
fifo="$fifo_dir/output"
mkfifo "$fifo" "$fifo_dir/tick" || { rm -rf "$fifo_dir"; exit 1; }
# The launcher's own clock for waiting on the program (below): a FIFO
# opened for reading and writing, so a read on it only ever times out.
exec {tick}<>"$fifo_dir/tick"
tee -p >(watch_output) < "$fifo" &
passer=$!

# Watched before the program starts, so a stop that comes at once is not
# lost: it is handed on as soon as there is a program to hand it to.
child=""
stop_pending=0
stopping_told=0
forward() {
  if [ -n "$child" ]; then kill -INT "$child" 2>/dev/null || true; else stop_pending=1; fi
  if [ "$stopping_told" -eq 0 ]; then
    stopping_told=1
    notify STOPPING=1
  fi
}
trap forward TERM HUP INT
# Standard input stays the program's: console commands in -headless.
"${WINE:-wine}" "$exe" "$@" <&0 > "$fifo" {tick}<&- &
child=$!
[ "$stop_pending" -eq 0 ] || forward
# Wait for the program in short reads of a FIFO that nothing writes, not
# with `wait`: bash acts on a trapped signal only between its checks, and a
# stop that arrives just as it settles into `wait` would sit there until the
# program ended by itself. A read runs the trap at once, so the stop is
# handed on at once; the program's end is seen within a quarter second, and
# four short reads a second cost nothing worth measuring.
while kill -0 "$child" 2>/dev/null; do
  read -r -t 0.25 -u "$tick" _ || true
done
# bash has reaped the program and kept its status.
wait "$child"
status=$?
exec {tick}<&-
# The program's last lines are still on their way through tee: let them
# out before this script ends (a service manager may end what is left of
# the unit then), but do not wait for ever on a pipe something else holds.
for _ in $(seq 50); do
  kill -0 "$passer" 2>/dev/null || break
  sleep 0.1
done
rm -rf "$fifo_dir"
exit "$status"
