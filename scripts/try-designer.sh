#!/usr/bin/env bash
# Tries the release designer as a user would, on a private X display (Xvfb): starts it, opens
# a form by starting it a second time with the file, draws a field with the mouse, builds two
# formulas by dragging in the Formula Editor, fills the field in,
# prints it to PDF, exports it to PDF, saves the form under a new name through Save As, fills in
# a form holding one object of every kind by a walk of the Tab key, prints from the fill-in test
# with two forms open, hands a password-protected form to the running designer and types its
# password (checking after each that the designer lives and rests), takes screenshots, quits
# (answering No to the question whether to save the filled form), checks that the designer's
# log tells of no fault, and opens the copy in a fresh start.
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
# Qt's own format, with its fatal messages marked so that the log check below finds them.
export QT_MESSAGE_PATTERN='%{if-fatal}QFATAL %{endif}%{if-category}%{category}: %{endif}%{message}'
# Printing to a file writes print.pdf in the home folder.
export HOME="$work/home"
mkdir -p "$VLX_USER_CONFIG_DIR" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$HOME"
form="$work/Sample Form.vlx"
copy="$work/Sample Copy.vlx"
cp fuzz/corpus/form_document/object-rectangle.vlx "$form"
# One object of each kind the designer draws, in the order of the tools; the test data keep it.
every="$work/Every Kind.vlx"
cp designer/shell/tests/data/every-kind.vlx "$every"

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
  import -window root "${shot%.png}-no-window.png"
  echo "try-designer: no window \"$1\" appeared (what the screen showed: ${shot%.png}-no-window.png)" >&2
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

# Fails when the designer's log tells of a fault: Qt's recursive repaint, a report of the
# sanitizers (when VLX_DESIGNER names a build with them) or a fatal Qt message.
check_log() {
  local faults
  faults="$(grep -E 'Recursive repaint|runtime error|AddressSanitizer|LeakSanitizer|^QFATAL' "$work/designer.log" || true)"
  [ -z "$faults" ] && return 0
  cp "$work/designer.log" "${shot%.png}-designer.log"
  echo "try-designer: the designer's log tells of faults $1 (the whole log: ${shot%.png}-designer.log):" >&2
  echo "$faults" >&2
  exit 1
}

# Fails when the designer has ended, or does not rest: its title (which names the active form,
# $1) changes by itself, or it keeps a core busy. $2 says when.
check_settled() {
  kill -0 "$designer_pid" 2>/dev/null || { echo "try-designer: the designer ended $2" >&2; cat "$work/designer.log" >&2; exit 1; }
  local ticks busy title
  ticks="$(getconf CLK_TCK)"
  busy="$(awk '{ print $14 + $15 }' "/proc/$designer_pid/stat")"
  for _ in $(seq 10); do
    title="$(xdotool getwindowname "$main" 2>/dev/null || true)"
    case "$title" in
    *"$1"*) ;;
    *) echo "try-designer: the designer's title turned to \"$title\" by itself $2" >&2; exit 1 ;;
    esac
    sleep 0.2
  done
  # Two seconds watched: more than one of them busy is a loop.
  busy=$(($(awk '{ print $14 + $15 }' "/proc/$designer_pid/stat") - busy))
  [ "$busy" -le "$ticks" ] || { echo "try-designer: the designer kept a core busy $2" >&2; exit 1; }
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

echo "Building two formulas by dragging from the Formula Editor's palettes"
# A second field and a table below the first field give the formulas something to read.
xdotool key --clearmodifiers alt+i
sleep 0.4
xdotool key f
sleep 0.3
xdotool mousemove 420 520 mousedown 1 mousemove 560 540 mousemove 700 570 mouseup 1
sleep 0.5
xdotool key --clearmodifiers alt+i
sleep 0.4
xdotool key a
sleep 0.3
xdotool mousemove 420 650 mousedown 1 mousemove 560 700 mousemove 800 760 mouseup 1
sleep 0.5
xdotool mousemove 1000 900 click 1
sleep 0.3
# A drag as a hand makes it: press, a stream of small moves (the pointer enters the formula
# window at its edge and crosses it), release on the target.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 i
  xdotool mousemove "$x0" "$y0"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((x0 + (x1 - x0) * i / 8)) $((y0 + (y1 - y0) * i / 8))
    sleep 0.15
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}
# Form > Formulas..., New..., the name, and the editor that opens on it; sets ex and ey to
# the editor's top-left corner, ox and fx to its operator and function palettes' left sides.
new_formula() {
  formulas="$(wait_window "^Formulas$")"
  sleep 0.5
  # Its New... button (the top right one).
  eval "$(xdotool getwindowgeometry --shell "$formulas" | grep -E '^(X|Y|WIDTH)=')"
  xdotool mousemove $((X + WIDTH - 51)) $((Y + 22)) click 1
  # The name dialog opens with the focus in its name box.
  sleep 1
  xdotool type --delay 20 "$1"
  xdotool key Return
  editor="$(wait_window "^Calcora - $1")"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$editor" | grep -E '^(X|Y|WIDTH)=')"
  ex=$X ey=$Y
  # The palettes open wide enough for their labels, so where they start depends on the
  # fonts: each one's left border is the grey line in a row below their items.
  import -window "$editor" "$work/editor.png"
  mapfile -t lefts < <(convert "$work/editor.png" -crop "${WIDTH}x1+0+200" -depth 8 txt:- |
    awk -F'[,:]' '/#9F9F9F/ {print $1}')
  ox=${lefts[1]} fx=${lefts[2]}
}
# The editor's Exit button: the formulas pass their syntax check, so it closes at once.
close_editor() {
  xdotool mousemove $((ex + 20)) $((ey + 13)) click 1
  for _ in $(seq 50); do xdotool search --onlyvisible --name "^Calcora" >/dev/null 2>&1 || return 0; sleep 0.2; done
  echo "try-designer: the Formula Editor did not close" >&2
  return 1
}
xdotool key --clearmodifiers alt+o
sleep 0.5
xdotool key f
new_formula Total
# RETURN(SUM(table column)): open Functions > Aggregate and Fields > Table field, drag SUM(x)
# onto the RETURN's empty place, open the table and drag its first column into SUM.
xdotool mousemove $((ex + fx + 16)) $((ey + 77)) click 1
sleep 0.3
xdotool mousemove $((ex + 17)) $((ey + 116)) click 1
sleep 0.3
drag $((ex + fx + 92)) $((ey + 167)) $((ex + 78)) $((ey + 273))
xdotool mousemove $((ex + 26)) $((ey + 135)) click 1
sleep 0.4
drag $((ex + 90)) $((ey + 154)) $((ex + 107)) $((ey + 273))
import -window "$editor" "${shot%.png}-formula-sum.png"
echo "Screenshot: ${shot%.png}-formula-sum.png"
close_editor
# RETURN(field + field): open Fields > Field and Operators > Math, drag ADD onto the RETURN's
# empty place, then the two fields onto its two operands.
new_formula Both
xdotool mousemove $((ex + 17)) $((ey + 78)) click 1
sleep 0.3
xdotool mousemove $((ex + ox + 13)) $((ey + 131)) click 1
sleep 0.4
drag $((ex + ox + 83)) $((ey + 149)) $((ex + 78)) $((ey + 273))
drag $((ex + 118)) $((ey + 95)) $((ex + 80)) $((ey + 273))
drag $((ex + 118)) $((ey + 113)) $((ex + 185)) $((ey + 273))
import -window "$editor" "${shot%.png}-formula-add.png"
echo "Screenshot: ${shot%.png}-formula-add.png"
close_editor
xdotool windowfocus --sync "$formulas" 2>/dev/null || true
import -window "$formulas" "${shot%.png}-formulas.png"
echo "Screenshot: ${shot%.png}-formulas.png"
xdotool key Escape
sleep 0.5
# The keyboard goes back to the form's view.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool mousemove 1000 900 click 1
sleep 0.3

echo "Filling it in"
xdotool key F5
sleep 1.5
xdotool mousemove 540 378 click 1
sleep 0.5
xdotool type --delay 30 "Hello Vellumix"
xdotool key Tab
# The formulas add the field, so leaving it with text that is no number tells the user so,
# in a box titled with the field's name.
warning="$(wait_window "^Edit Field")"
xdotool windowfocus --sync "$warning"
xdotool key Return
sleep 0.5
# Without a window manager the keyboard does not go back to the designer by itself.
xdotool windowfocus --sync "$main"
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
# The export's file dialog, titled Export; the typed name's extension picks the filter.
dialog="$(wait_window "^Export$")"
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

echo "Filling in a form of every kind"
timeout 10 "$designer" "$every"
wait_title "Every Kind.vlx"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
# An empty place of the page, so that F5 starts the test in the first field.
xdotool mousemove 1000 900 click 1
sleep 0.3
xdotool key F5
sleep 1.5
# The image field's picture: Space opens its Fill Image dialog, whose File... button opens
# the file dialog, which takes the typed path of a screenshot taken above.
choose_picture() {
  xdotool key space
  dialog="$(wait_window "^Fill Image$")"
  sleep 0.3
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key --clearmodifiers alt+f
  dialog="$(wait_window "^Select Image$")"
  sleep 0.3
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool type --delay 20 "$1"
  xdotool key Return
  for _ in $(seq 50); do xdotool search --onlyvisible --name "^Select Image$" >/dev/null 2>&1 || return 0; sleep 0.2; done
  echo "try-designer: the image field's file dialog did not take $1" >&2
  return 1
}
# The fillable objects in the order of the Tab key, each with what goes into it: text into
# the edit field, the combo box and the table's cell; Space checks the check box and circles
# the circle text; the image field takes a picture; digits fill the comb's cells and give the
# date its day. The last Tab goes round to the first field again.
for stop in "type:Every kind" "type:Combo text" "key:space" "picture:${shot%.png}-formulas.png" "type:Cell" \
  "type:123" "key:space" "type:18"; do
  case "$stop" in
  type:*) xdotool type --delay 30 "${stop#type:}" ;;
  key:*) xdotool key "${stop#key:}" ;;
  picture:*) choose_picture "${stop#picture:}" ;;
  esac
  sleep 0.3
  xdotool key Tab
  sleep 0.4
done
import -window root "${shot%.png}-every-kind-filled.png"
echo "Screenshot: ${shot%.png}-every-kind-filled.png"
xdotool key F5
sleep 1
import -window root "${shot%.png}-every-kind-designed.png"
echo "Screenshot: ${shot%.png}-every-kind-designed.png"
kill -0 "$designer_pid" 2>/dev/null || { echo "try-designer: the designer ended while the form of every kind was filled in" >&2; cat "$work/designer.log" >&2; exit 1; }
wait_title "Every Kind.vlx"
check_log "after the form of every kind was filled in"

echo "Printing from the fill-in test with two forms open"
# The copy and the form of every kind are open; the latter, active, is printed from its test.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool mousemove 1000 900 click 1
sleep 0.3
xdotool key F5
sleep 1.5
xdotool type --delay 30 "Two forms"
xdotool key Tab
sleep 0.4
rm -f "$printed"
xdotool key ctrl+p
wait_window "^Print$" >/dev/null
sleep 0.5
xdotool mousemove 755 540 click 1
for _ in $(seq 100); do [ -s "$printed" ] && break; sleep 0.2; done
[ -s "$printed" ] || { echo "try-designer: printing from the fill-in test with two forms open wrote nothing" >&2; exit 1; }
sleep 0.5
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key F5
sleep 1
xdotool key F5
sleep 1.5
import -window root "${shot%.png}-two-forms-printed.png"
echo "Screenshot: ${shot%.png}-two-forms-printed.png"
check_settled "Every Kind.vlx" "after printing from the fill-in test with two forms open"
check_log "after printing from the fill-in test with two forms open"

echo "Handing a protected form to the running designer"
protected="$work/Protected Form.vlx"
cp designer/shell/tests/data/protected.vlx "$protected"
timeout 10 "$designer" "$protected"
dialog="$(wait_window "^Password$")"
sleep 0.3
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 30 secret
xdotool key Return
wait_title "Protected Form.vlx"
check_settled "Protected Form.vlx" "after a protected form was handed over"
check_log "after a protected form was handed over"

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
# The filled form asks whether to save its changes: No (its mnemonic N) leaves it unsaved.
for _ in $(seq 100); do
  kill -0 "$designer_pid" 2>/dev/null || break
  question="$(xdotool search --onlyvisible --name "^Vellumix$" 2>/dev/null | head -n 1 || true)"
  if [ -n "$question" ]; then
    xdotool windowfocus --sync "$question" 2>/dev/null || true
    xdotool key --clearmodifiers alt+n
  fi
  sleep 0.2
done
if kill -0 "$designer_pid" 2>/dev/null; then
  import -window root "${shot%.png}-not-quit.png"
  echo "try-designer: the designer did not quit (what it showed: ${shot%.png}-not-quit.png)" >&2
  exit 1
fi
status=0
wait "$designer_pid" || status=$?
designer_pid=""
# The log first: a sanitizer's report there says why the designer ended with an error.
check_log "by the time it quit"
[ "$status" -eq 0 ] || { echo "try-designer: the designer ended with status $status" >&2; exit 1; }
cmp -s designer/shell/tests/data/every-kind.vlx "$every" ||
  { echo "try-designer: the form of every kind was saved although the answer was No" >&2; exit 1; }

echo "Reopening the copy"
"$designer" "$copy" >>"$work/designer.log" 2>&1 &
designer_pid=$!
main="$(wait_window "^Vellumix")"
wait_title "Sample Copy.vlx"
# The start's splash (the one window titled "Vellumix" alone now) hides the frame until it goes.
for _ in $(seq 50); do xdotool search --onlyvisible --name "^Vellumix$" >/dev/null 2>&1 || break; sleep 0.2; done
import -window root "${shot%.png}-reopened.png"
echo "Screenshot: ${shot%.png}-reopened.png"
kill "$designer_pid"
wait "$designer_pid" 2>/dev/null || true
designer_pid=""
check_log "after the copy was reopened"
echo "try-designer: all steps passed"
