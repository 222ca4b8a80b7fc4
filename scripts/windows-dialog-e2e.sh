#!/usr/bin/env bash
# windows-dialog-e2e.sh <folder with kormserv.exe, server.dll, kormserv-probe.exe> <kormbot> <wine> <screenshot.png>
#
# kormserv.exe opens its dialog on a virtual X display (Xvfb with a window
# manager) under wine, in a copy of the demo with its six configurations:
# the splash shows; the chooser lists the configurations and its choice
# starts the server; the dialog shows its controls; the console control,
# read back from the real control, says "Server is running."; eight Linux
# kormbots with names of 29 characters each get a row in the player list
# that shows name and address; the window made larger gives the room the
# player list gains to its Name column, which then shows those names and
# addresses whole; a screenshot of the dialog with them is written; back at
# its first size the columns are as before; Escape asks "Are you sure you
# want to stop the server?", No keeps it running, Yes ends the program with
# status 0. The probe program reads and works the dialog from outside, as
# an operator would. Every wait is bounded, and whatever was started is
# stopped on the way out. Before all that, a start with a missing
# configuration shows its two error boxes and ends with status 1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "$1")"; kormbot="$(realpath "$2")"; wine="$3"; shot="$(realpath -m "$4")"
work="$(mktemp -d)"
xvfb=""; wm=""; server=""; bot=""
watcher=""; wineserver=""
cleanup() {
  [ -n "$watcher" ] && kill "$watcher" 2>/dev/null || true
  [ -n "$bot" ] && kill $bot 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  [ -n "$wineserver" ] && timeout 60 "$wineserver" -w 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "windows-dialog-e2e: $*"
  # What the display showed, for the one reading the failure.
  [ -n "${DISPLAY:-}" ] && import -window root "${shot%.png}-failure.png" 2>/dev/null &&
    echo "(the screen at the failure: ${shot%.png}-failure.png)"
  for f in out.txt err.txt bot1.txt probe.txt players.txt columns0.txt columns1.txt columns2.txt IPLOG.txt; do echo "--- $f"; cat "$work/$f" 2>/dev/null || true; done
  exit 1
}

# Wine ties its desktop process to the display of the program that began
# the server's session: a session begun without this display (the run just
# before) could show nothing on it. Start after it has ended, and end this
# one before the display goes.
wineserver="$(dirname "$(realpath "$(command -v "$wine")")")/wineserver"
timeout 60 "$wineserver" -w || true

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
# Wine's windows take keyboard focus only with a window manager running.
matchbox-window-manager >"$work/wm.txt" 2>&1 &
wm=$!
# The manager would stretch the dialog over the screen; wine places and
# frames its windows itself instead, so the picture shows the dialog at its
# own size with its caption.
timeout 60 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
  fail "the wine prefix could not be set up"

cp -r "$root/demo/." "$work/"
rm -rf "$work/broken"
cp "$bin/kormserv.exe" "$bin/server.dll" "$bin/kormserv-probe.exe" "$work/"
cd "$work"
port=$((29000 + RANDOM % 1000))
main="Tessel's Korm Dedicated Server V1.0.3"
probe() { timeout 90 "$wine" ./kormserv-probe.exe "$@" 2>>probe.txt; }

# Waits up to 30 s for kormserv.exe to end after <what> and sets `status`
# to its exit status; fails the run if it is still there.
wait_server_end() {  # wait_server_end <what>
  for _ in $(seq 300); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$server" 2>/dev/null; then fail "kormserv.exe did not end within 30 s of $1"; fi
  status=0
  wait "$server" || status=$?
  server=""
}

# A start that fails shows its errors in message boxes captioned with the
# program's name, the step's own and then the general one, and ends with 1.
"$wine" ./kormserv.exe -config Missing -port "$port" >fail-out.txt 2>fail-err.txt &
server=$!
probe answer "KORMServ" "ERROR - The config file could not be read properly." ok 60 ||
  fail "a missing configuration showed no error box"
probe answer "KORMServ" "ERROR - Unable to start server." ok 30 || fail "no box for the failed start"
wait_server_end "the failed start"
[ "$status" -eq 1 ] || fail "exit status $status after a failed start"

# The splash: a borderless 640 x 480 pop-up, shown while the window opens.
splash_shown() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | awk '/ 640x480\+/ {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && return 0
  done
  return 1
}
( for _ in $(seq 1200); do splash_shown && { echo shown >splash.txt; exit 0; }; sleep 0.05; done ) &
watcher=$!

# No -config: the chooser decides.
"$wine" ./kormserv.exe -port "$port" >out.txt 2>err.txt &
server=$!

probe wait "Select Config" 60 || fail "the configuration chooser did not appear"
probe items "Select Config" 1132 >items.txt || fail "the chooser's items could not be read"
[ "$(wc -l <items.txt)" -ge 2 ] || fail "the chooser lists $(wc -l <items.txt) configurations"
[ "$(head -1 items.txt | tr -d '\r')" = "Deathmatch" ] || fail "the chooser's first item is $(head -1 items.txt)"
probe choose "Select Config" 1132 0 || fail "the chooser could not be answered"

probe wait "$main" 60 || fail "the dialog did not appear"
wait "$watcher" || true
[ -s splash.txt ] || fail "no splash was shown"
probe wait-text "$main" 1021 "Server is running." 60 || fail "the console does not say the server runs"
# It closes on its own timer (750 ms), once the start lets the loop run.
for _ in $(seq 100); do splash_shown || break; sleep 0.1; done
splash_shown && fail "the splash did not close"
probe controls "$main" >controls.txt || fail "the dialog's controls could not be listed"
for id in 1083 1072 1021 1018 1016 1046 1048 1049 1044; do
  grep -q "^$id	" controls.txt || fail "the dialog has no control $id"
done
grep -q "^1083	SysListView32	visible" controls.txt || fail "the player list is not a shown list view"
grep -q "^1045	Button	hidden" controls.txt || fail "the Send button is not hidden"
xwininfo -root -tree >tree.txt
grep -qF "$main" tree.txt || fail "the X display shows no dialog"

# Eight clients whose names take 29 characters, from addresses the demo's
# ban list lets in (127.0.0.9 is banned).
bot_name() { printf 'Hunter%02d of the longer nam%03d' "$1" "$1"; }
bots=()
for n in 1 2 3 4 5 6 7 8; do
  name="$(bot_name "$n")"
  [ "${#name}" -eq 29 ] || fail "the test's name \"$name\" is not 29 characters long"
  "$kormbot" --server "127.0.0.1:$port" --bind "127.0.0.$((n + 9))" --name "$name" --time 30 >"bot$n.txt" 2>&1 &
  bots+=($!)
done
bot="${bots[*]}"
for n in 1 2 3 4 5 6 7 8; do
  name="$(bot_name "$n")"
  probe wait-row "$main" 1083 "$name" 30 || fail "client $n's row did not appear in the player list"
done
probe rows "$main" 1083 >players.txt || fail "the player list could not be read"
for n in 1 2 3 4 5 6 7 8; do
  grep -F "$(bot_name "$n")" players.txt | grep -qF "[127.0.0.$((n + 9))]" ||
    fail "client $n's row does not hold both its name and its address"
done
probe rows "$main" 1072 >levels.txt || true

# The operator makes the window larger: the player list takes half of the
# added width and gives all it gains to its Name column, the other columns
# keep theirs, and the names with their addresses show whole.
columns() {  # columns <file>: list view 1083's outer width, then its columns' widths
  probe columns "$main" 1083 | tr -d '\r' >"$1" || fail "the player list's columns could not be read"
}
columns columns0.txt
# At the first size the Name column cuts them: what the larger window mends,
# and proof that the check of whole names below sees a cut name.
probe whole "$main" 1083 && fail "the names and addresses show whole before the window grew"
grep -q "cuts the first cell" probe.txt || fail "the first cells' widths could not be read"
probe size "$main" | tr -d '\r' >size0.txt || fail "the window's size could not be read"
read -r width0 height0 <size0.txt
read -r list0 name0 others0 <columns0.txt
probe size "$main" $((width0 + 400)) $((height0 + 160)) >/dev/null || fail "the window could not be made larger"
for _ in $(seq 20); do
  columns columns1.txt
  read -r list1 name1 others1 <columns1.txt
  [ "$list1" -gt "$list0" ] && [ $((name1 - name0)) -eq $((list1 - list0)) ] && break
  sleep 0.5
done
[ "$list1" -gt "$list0" ] || fail "the player list is $list1 pixels wide in the larger window, $list0 before"
[ $((name1 - name0)) -eq $((list1 - list0)) ] ||
  fail "the list grew from $list0 to $list1 pixels, its Name column from $name0 to $name1"
[ "$others1" = "$others0" ] || fail "the other columns went from \"$others0\" to \"$others1\" pixels"
probe rows "$main" 1083 >players.txt || fail "the player list could not be read in the larger window"
for n in 1 2 3 4 5 6 7 8; do
  grep -F "$(bot_name "$n")" players.txt | grep -qF "[127.0.0.$((n + 9))]" ||
    fail "client $n's row does not hold both its name and its address in the larger window"
done
probe whole "$main" 1083 || fail "the larger window still cuts names in the player list"
# Let the next refresh passes paint the rows before the picture is taken.
sleep 1
# The picture is of the dialog itself, caption and frame included.
geometry="$(xwininfo -name "$main" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
  /Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h "+" x "+" y}')"
import -window root -crop "$geometry" +repage "$shot" || fail "no screenshot"
# Back to the size it opened at, the Name column gives the room back.
probe size "$main" "$width0" "$height0" >/dev/null || fail "the window could not be made smaller again"
for _ in $(seq 20); do
  columns columns2.txt
  cmp -s columns0.txt columns2.txt && break
  sleep 0.5
done
cmp -s columns0.txt columns2.txt ||
  fail "back at its size the player list's widths are \"$(cat columns2.txt)\", not \"$(cat columns0.txt)\""
kill $bot 2>/dev/null || true
wait $bot 2>/dev/null || true
bot=""

# No keeps the server running; Yes stops it and ends the program.
probe key "$main" escape || fail "Escape could not be sent"
probe answer "TesselKORMServ" "Are you sure you want to stop the server?" no 30 ||
  fail "Escape did not ask whether to stop the server"
probe gone "TesselKORMServ" 10 || fail "the question stayed after No"
probe wait "$main" 5 || fail "No closed the window"
kill -0 "$server" 2>/dev/null || fail "No ended the program"
probe key "$main" escape || fail "Escape could not be sent"
probe answer "TesselKORMServ" "Are you sure you want to stop the server?" yes 30 ||
  fail "Escape did not ask again whether to stop the server"
wait_server_end "Yes"
[ "$status" -eq 0 ] || fail "exit status $status after Yes"
echo "windows-dialog-e2e: chose Deathmatch of $(wc -l <items.txt) configurations, server running, eight players listed with names and addresses, Name column $name0 -> $name1 pixels in the larger window, screenshot $shot, stopped with status 0"
