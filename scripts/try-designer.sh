#!/usr/bin/env bash
# Tries the release designer as a user would, on a private X display (Xvfb): starts it, opens
# a form by starting it a second time with the file, draws a field with the mouse, fills it in,
# prints it to PDF, exports it to PDF, saves the form under a new name through Save As, takes
# screenshots, quits, and opens the copy in a fresh start.
#   scripts/try-designer.sh [screenshot.png]
# Needs xvfb, xdotool, imagemagick, poppler-utils, desktop-file-utils and xdg-utils
# (scripts/setup.sh --tests).
# The run keeps its settings and desktop registration in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
shot="$(realpath -m "${1:-build/try-designer.png}")"

for tool in Xvfb xdpyinfo xdotool import pdftotext pdftoppm desktop-file-validate xdg-mime; do
  command -v "$tool" >/dev/null || { echo "try-designer: $tool is missing; run scripts/setup.sh --tests" >&2; exit 1; }
done

# VLX_DESIGNER names an already built designer to try instead of the release build.
if [ -n "${VLX_DESIGNER:-}" ]; then
  designer="$(realpath "$VLX_DESIGNER")"
else
  cmake --preset release >/dev/null
  cmake --build --preset release -j2
  designer="$PWD/build/release/bin/vellumix"
fi

work="$(mktemp -d)"
xvfb_pid=""
designer_pid=""
cleanup() {
  [ -n "$designer_pid" ] && kill "$designer_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export VLX_USER_CONFIG_DIR="$work/config" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/xdg-config"
export XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORM=xcb
# Printing to a file writes print.pdf in the home folder.
export HOME="$work/home"
mkdir -p "$VLX_USER_CONFIG_DIR" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$HOME"
form="$work/Sample Form.vlx"
copy="$work/Sample Copy.vlx"
cp fuzz/corpus/form_document/object-rectangle.vlx "$form"

# A free display number, and the server on it.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "try-designer: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

# Waits up to 20 s for a window whose title matches $1; prints its id.
wait_window() {
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  echo "try-designer: no window \"$1\" appeared" >&2
  return 1
}
# Waits up to 20 s for the designer's window title to match $1.
wait_title() {
  for _ in $(seq 100); do
    xdotool getwindowname "$main" 2>/dev/null | grep -q -- "$1" && return 0
    sleep 0.2
  done
  echo "try-designer: the designer's title never showed \"$1\" (it shows \"$(xdotool getwindowname "$main")\")" >&2
  return 1
}

echo "Starting the designer"
"$designer" >"$work/designer.log" 2>&1 &
designer_pid=$!
main="$(wait_window "^Vellumix")"

echo "Registered for the user:"
desktop-file-validate "$XDG_DATA_HOME/applications/vellumix.desktop"
echo "  $(xdg-mime query filetype "$form") for $(basename "$form")"

echo "Opening the form by a second start"
timeout 10 "$designer" "$form"
wait_title "Sample Form.vlx"

# The frame starts maximised on the 1280 x 1024 screen, so the page lies where it does below.
echo "Drawing an edit field with the mouse"
mkdir -p "$(dirname "$shot")"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+i
sleep 0.4
xdotool key f
sleep 0.3
xdotool mousemove 420 420 mousedown 1 mousemove 560 440 mousemove 700 470 mouseup 1
sleep 0.5

echo "Filling it in"
xdotool key F5
sleep 1.5
xdotool mousemove 540 378 click 1
sleep 0.5
xdotool type --delay 30 "Hello Vellumix"
xdotool key Tab
sleep 0.5
import -window root "${shot%.png}-filled.png"
echo "Screenshot: ${shot%.png}-filled.png"

echo "Printing it to a PDF file"
xdotool key ctrl+p
wait_window "^Print$" >/dev/null
sleep 0.5
# Without a window manager the dialog gets no keyboard focus: its Print button is clicked.
xdotool mousemove 755 540 click 1
printed="$HOME/print.pdf"
for _ in $(seq 100); do [ -s "$printed" ] && break; sleep 0.2; done
pdftotext "$printed" - | grep -q "Hello Vellumix" || { echo "try-designer: the printed PDF lacks the typed value" >&2; exit 1; }
pdftoppm -png -r 50 -singlefile "$printed" "${shot%.png}-printed"
echo "Printed page: ${shot%.png}-printed.png"

echo "Exporting it to PDF"
xdotool mousemove 900 700 click 1
sleep 0.3
xdotool key F5
sleep 1
xdotool key --clearmodifiers alt+f
sleep 1
xdotool key e
# The export's file dialog is a Save As dialog; the typed name's extension picks the filter.
dialog="$(wait_window "Save As")"
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
exported="$work/Sample Export.pdf"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$exported"
xdotool key Return
for _ in $(seq 100); do [ -s "$exported" ] && break; sleep 0.2; done
[ "$(head -c 4 "$exported" 2>/dev/null)" = "%PDF" ] || { echo "try-designer: the export wrote no PDF" >&2; exit 1; }
pdftoppm -png -r 50 -singlefile "$exported" "${shot%.png}-exported"
echo "Exported page: ${shot%.png}-exported.png"

echo "Saving it under a new name"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key a
dialog="$(wait_window "Save As")"
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$copy"
xdotool key Return
for _ in $(seq 100); do [ -s "$copy" ] && break; sleep 0.2; done
[ -s "$copy" ] || { echo "try-designer: the copy was not saved" >&2; exit 1; }
wait_title "Sample Copy.vlx"

import -window root "$shot"
echo "Screenshot: $shot"

echo "Quitting"
xdotool windowfocus --sync "$main" 2>/dev/null || true
# File and Form share the mnemonic F, so the menu bar is reached by Alt alone: it marks the
# first menu (File), Down opens it and Up wraps round to its last item, Exit.
xdotool key Escape Escape
sleep 0.3
xdotool key --clearmodifiers alt
sleep 0.5
xdotool key Down
sleep 0.3
xdotool key Up Return
for _ in $(seq 100); do kill -0 "$designer_pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$designer_pid" 2>/dev/null; then
  import -window root "${shot%.png}-not-quit.png"
  echo "try-designer: the designer did not quit (what it showed: ${shot%.png}-not-quit.png)" >&2
  exit 1
fi
wait "$designer_pid" || { echo "try-designer: the designer ended with an error" >&2; exit 1; }
designer_pid=""

echo "Reopening the copy"
"$designer" "$copy" >>"$work/designer.log" 2>&1 &
designer_pid=$!
main="$(wait_window "^Vellumix")"
wait_title "Sample Copy.vlx"
import -window root "${shot%.png}-reopened.png"
echo "Screenshot: ${shot%.png}-reopened.png"
kill "$designer_pid"
wait "$designer_pid" 2>/dev/null || true
designer_pid=""
echo "try-designer: all steps passed"
