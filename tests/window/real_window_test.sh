#!/bin/bash
# The built editor in a real X server, driven through its windows with
# xdotool, in two scenarios:
# 1. find the main window by its caption, ask it to close, answer Cancel (it
#    keeps running), ask again and answer OK (it exits with status 0);
# 2. open a set, paint a drag, draw a room, place a monster, save, clear the
#    question, undo four times through the Edit menu, save again: the file is
#    the set that was opened; then Ctrl+Y and Ctrl+Z redo and undo the drag.
set -u
editor=$1
set_file=$2
log=$(mktemp -d)
editor_pid=
trap 'kill "$xvfb_pid" 2>/dev/null; [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null; rm -rf "$log"' EXIT

fail() { echo "FAIL: $*"; cat "$log/editor.log" 2>/dev/null; exit 1; }

# A display number nobody else uses.
for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$log/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

unset QT_QPA_PLATFORM
start_editor() {
    "$editor" >"$log/editor.log" 2>&1 &
    editor_pid=$!
}

wait_window() {  # caption -> window id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Without a window manager, keys reach a window only after it has the focus.
press_in() {  # window, keys...
    local w=$1; shift
    xdotool windowfocus --sync "$w" || return 1
    xdotool key --clearmodifiers "$@"
}

# A menu item by its access keys: the menu's, then the item's.
menu() {  # window, menu key, item key
    press_in "$1" "alt+$2" || return 1
    sleep 0.3
    xdotool key "$3"
    sleep 0.3
}

ask_to_close() {  # caption of the main window
    main=$(wait_window "$1") || fail "main window not found"
    menu "$main" f x || fail "cannot focus the main window"
    wait_window "終了" || fail "no exit confirmation"
}

close_editor() {  # caption of the main window
    box=$(ask_to_close "$1")
    press_in "$box" Return
    for _ in $(seq 50); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$editor_pid" 2>/dev/null && fail "the editor still runs after OK"
    wait "$editor_pid"
    status=$?
    editor_pid=
    [ "$status" -eq 0 ] || fail "exit status $status"
}

# ---- Closing: Cancel keeps the editor, OK ends it ----------------------------
start_editor
box=$(ask_to_close "ＫＷＥ - 名称未設定")
press_in "$box" Escape
sleep 0.5
kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended after Cancel"
wait_window "ＫＷＥ - 名称未設定" >/dev/null || fail "main window gone after Cancel"
close_editor "ＫＷＥ - 名称未設定"
echo "PASS: closed after Cancel then OK"

# ---- Edits undone through the menu give back the opened set -----------------
cp "$set_file" "$log/set.kw"
start_editor
main=$(wait_window "ＫＷＥ - 名称未設定") || fail "main window not found"
menu "$main" f o
dialog=$(wait_window "開く") || fail "no open dialog"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 10 "$log/set.kw"
xdotool key Return
main=$(wait_window "ＫＷＥ - $log/set.kw") || fail "the set did not open"

# The window is the menu bar over a client area of 712 x 472 pixels (the
# layout's 10680 x 7080 twips); the map starts at (10, 74) in the client area
# with cells of 16 pixels, the tool buttons at x = 600.
eval "$(xdotool getwindowgeometry --shell "$main")"
menu_bar=$((HEIGHT - 472))
cell() { echo $((10 + ($1 - 1) * 16 + 8)) $((menu_bar + 74 + ($2 - 1) * 16 + 8)); }
tool() { echo 608 $((menu_bar + $1)); }  # the button's indicator, by its top + half its height
click_at() {
    xdotool mousemove --window "$main" "$1" "$2"
    sleep 0.05
    xdotool click 1
    sleep 0.2
}

# A drag of the map-parts tool (space, on the walls of row 1), as a real
# display sends it: press, moves with the button held, release.
xdotool mousemove --window "$main" $(cell 3 1)
sleep 0.1
xdotool mousedown 1
for x in 4 5 6 7 8; do
    sleep 0.05
    xdotool mousemove --window "$main" $(cell $x 1)
done
sleep 0.05
xdotool mouseup 1
sleep 0.2

click_at $(tool 108)  # 部屋
click_at $(cell 24 18)
click_at $(cell 28 21)

click_at $(tool 136)  # モンスター
click_at $(cell 30 15)
monster=$(wait_window "モンスター") || fail "no monster dialog"
press_in "$monster" Return
sleep 0.3

# Saving marks the state and ends no history.
menu "$main" f s
sleep 0.5
grep -q "^220000002222" "$log/set.kw" || fail "the drag was not saved"
grep -q "^ 24  18  28  21 " "$log/set.kw" || fail "the room was not saved"
grep -q "^ 7  1  30  15 " "$log/set.kw" || fail "the monster was not saved"

menu "$main" e n
box=$(wait_window "この問題の初期化") || fail "no clear confirmation"
press_in "$box" Return
sleep 0.3

for _ in 1 2 3 4; do
    menu "$main" e u
done
menu "$main" f s
sleep 0.5
cmp -s "$log/set.kw" "$set_file" || fail "the set after four undos differs from the opened one"

# The shortcuts, as a real keyboard sends them: Ctrl+Y redoes the drag,
# Ctrl+Z takes it back.
press_in "$main" ctrl+y
sleep 0.3
menu "$main" f s
sleep 0.5
grep -q "^220000002222" "$log/set.kw" || fail "Ctrl+Y did not redo the drag"
press_in "$main" ctrl+z
sleep 0.3
menu "$main" f s
sleep 0.5
cmp -s "$log/set.kw" "$set_file" || fail "Ctrl+Z did not undo the drag"
close_editor "ＫＷＥ - $log/set.kw"
echo "PASS: four undos through the menu gave back the opened set; the shortcuts redo and undo"
