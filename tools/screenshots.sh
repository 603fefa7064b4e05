#!/usr/bin/env bash
# Takes a picture of every window of the File, Forms and Reports menus as a
# volunteer sees it on a 1366x768 laptop screen: the program from build/bin runs
# under Xvfb with the openbox window manager, on a database filled with the
# records of tools/screenshots.sql, and each window is opened through its menu
# with the keyboard.
#
#   bash tools/screenshots.sh [OUTPUT_FOLDER]     (default /tmp/quentara-screenshots)
#
# Needs Xvfb, openbox, xdotool, ImageMagick (import) and sqlite3; the pictures
# go to OUTPUT_FOLDER, never into the source tree. SCREEN=1920x1080 takes them
# at another size; DISPLAY_NUMBER picks the X display (default :77).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
out=${1:-/tmp/quentara-screenshots}
screen=${SCREEN:-1366x768}
display=${DISPLAY_NUMBER:-:77}

for tool in Xvfb openbox xdotool import sqlite3; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing" >&2; exit 1; }
done
# The program, the tool that makes its database, and its layout files.
if ! [ -x "$build/bin/pellmark" ] || ! [ -x "$build/tools/makedb" ] \
   || ! compgen -G "$build/bin/*.rpt" >/dev/null || ! compgen -G "$build/bin/*.grd" >/dev/null; then
  echo "screenshots: build the program first (cmake --build build)" >&2
  exit 1
fi

# The program reads everything from its own folder: a copy of it, with a
# database of its own, leaves build/bin and its database untouched.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$build/bin/pellmark" "$build"/bin/*.rpt "$build"/bin/*.grd "$work/"
"$build/tools/makedb" "$work/Dravenly11.mdb" >/dev/null
sqlite3 -bail "$work/Dravenly11.mdb" <"$repo/tools/screenshots.sql"

# A display of its own: on a display that another X server already serves,
# the keys typed here would go to that server's windows.
export DISPLAY=$display
if xdotool getmouselocation >/dev/null 2>&1 || [ -e "/tmp/.X${display#:}-lock" ]; then
  echo "screenshots: display $display is in use; pick a free one with DISPLAY_NUMBER" >&2
  exit 1
fi
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xserver=$!
pids+=("$xserver")
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
kill -0 "$xserver" 2>/dev/null || { echo "screenshots: Xvfb did not start on $display" >&2; exit 1; }
mkdir -p "$out"
rm -f "$out"/*.png
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME
(cd "$work" && exec ./pellmark) >"$work/pellmark.log" 2>&1 &
program=$!
pids+=("$program")

# Waits until a visible window has the title TITLE (a pattern) and prints its
# id. Each search walks the window tree once; one that meets a window going
# away during the walk (the splash window closing) fails with BadWindow, and
# the next, a moment later, walks the tree without it.
waitForWindow() { # TITLE SECONDS
  local id deadline=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$program" 2>/dev/null || break
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    if [ -n "$id" ] && xdotool getwindowname "$id" >/dev/null 2>&1; then
      echo "$id"
      return 0
    fi
    sleep 0.25
  done
  import -window root "$out/no-window.png" 2>/dev/null || true
  echo "screenshots: no window titled $1 came up (the screen then: $out/no-window.png); the program wrote:" >&2
  cat "$work/pellmark.log" >&2
  return 1
}

# The main window comes up after the splash window's four seconds.
main=$(waitForWindow '^Quentara$' 60)
sleep 1

shot() { # NAME: the whole screen
  sleep 1.2
  import -window root "$out/$1.png"
  echo "$out/$1.png"
}
keys() { # KEY...: typed into the program's active window
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.25
  done
}
closeChild() { # the active child window of the main window
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  keys ctrl+w
  sleep 0.5
}
closeDialog() { # the window on top: a dialog of its own
  keys Escape
  sleep 0.8
}

xdotool windowactivate --sync "$main"
shot 00-main-window

# The Window menu with no child window open.
keys alt+w
shot 01-window-menu-empty
keys Escape Escape

# Forms: each child window on its own, then closed again.
forms=("02-pack-information:p" "03-scouts:s" "04-adults:u" "05-den-information:d" "06-award-information:w"
       "07-pack-and-den-positions:Down Down Down Down Down Return" "08-assign-awards:a")
for entry in "${forms[@]}"; do
  name=${entry%%:*}
  xdotool windowactivate --sync "$main"
  # shellcheck disable=SC2086
  keys alt+o ${entry#*:}
  shot "$name"
  closeChild
done

# The Window menu with every child window open.
for k in p s u d w a; do keys alt+o "$k"; sleep 0.5; done
keys alt+w
shot 09-window-menu-children
keys Escape Escape
for _ in 1 2 3 4 5 6; do closeChild; done

# Reports: modal dialogs, each closed with Esc.
reports=("10-assigned-awards:a" "11-awards-list:l" "12-purchase-list:p" "13-scout-roster:r Return"
         "14-adult-roster:r Down Return" "15-combined-roster:r Up Return")
for entry in "${reports[@]}"; do
  name=${entry%%:*}
  xdotool windowactivate --sync "$main"
  # shellcheck disable=SC2086
  keys alt+r ${entry#*:}
  shot "$name"
  closeDialog
done

# File: the backup window (a window of its own) and the restore dialog.
xdotool windowactivate --sync "$main"
keys alt+f Down Right Return
shot 16-backup
keys alt+F4
sleep 0.8
xdotool windowactivate --sync "$main"
keys alt+f Down Right Down Return
shot 17-restore
closeDialog

echo "pictures in $out"
