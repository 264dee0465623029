#!/bin/bash
# Starts the built editor in a real X server (no window manager) and drives it
# with xdotool as a user would: where the tool windows start, a double-click
# on one map cell with the rooms tool, Save As through the File menu and its
# file dialog, the about window, and then the exit, answered Cancel (it keeps
# running) and then OK (it exits with status 0). Then it opens a set, paints
# a drag, draws a room, places a monster, saves, clears the question, undoes
# four times through the Edit menu and saves again: the file is the set that
# was opened; Ctrl+Y and Ctrl+Z redo and undo the drag. Last it starts with
# two files: the first is opened, a message says the other was not, and the
# caption names the file.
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
"$editor" >"$log/editor.log" 2>&1 &
editor_pid=$!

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

main=$(wait_window "ＫＷＥ - 名称未設定") || fail "main window not found"

# The palette and the rooms window start beside the main window, not over it
# (their given places overlap the main window's).
overlap() {  # window, window -> status 0 when they overlap
    local X Y WIDTH HEIGHT SCREEN WINDOW ax ay aw ah
    eval "$(xdotool getwindowgeometry --shell "$1")"
    ax=$X ay=$Y aw=$WIDTH ah=$HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$2")"
    [ $ax -lt $((X + WIDTH)) ] && [ $X -lt $((ax + aw)) ] && [ $ay -lt $((Y + HEIGHT)) ] && [ $Y -lt $((ay + ah)) ]
}
for tool in "マップパーツ" "部屋"; do
    id=$(wait_window "$tool") || fail "no $tool window"
    overlap "$main" "$id" && fail "the $tool window starts over the main window"
done
echo "PASS: the tool windows start beside the main window"

# Screen position of a point given in pixels of the main window's client
# area, which lies under the menu bar and is 7080 twips (472 pixels) tall.
client_point() {  # x, y -> "X Y"
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$main")"
    echo "$((X + $1)) $((Y + HEIGHT - 472 + $2))"
}

# The map surface starts at (10, 74) of the client area; a cell is 16 pixels.
cell_point() {  # x, y -> "X Y"
    client_point $((10 + ($1 - 1) * 16 + 8)) $((74 + ($2 - 1) * 16 + 8))
}

# The rooms tool, then a quick double-click on cell (5, 5): the two presses
# of one double-click make a room of that one cell.
read -r px py <<<"$(client_point 620 108)"
xdotool mousemove "$px" "$py" click 1
read -r px py <<<"$(cell_point 5 5)"
xdotool mousemove "$px" "$py" click --repeat 2 --delay 60 1
sleep 0.3

# Save As through the File menu; the path is typed into the file dialog.
press_in "$main" alt+f || fail "cannot focus the main window"
sleep 0.3
xdotool key a
save=$(wait_window "名前を付けて保存") || fail "no save dialog"
xdotool windowfocus --sync "$save"
xdotool type --delay 10 "$log/session1"
xdotool key Return
saved=$log/session1.kw  # a name without an extension gets the set's own
for _ in $(seq 50); do [ -s "$saved" ] && break; sleep 0.1; done
[ -s "$saved" ] || fail "nothing saved as $saved: $(ls "$log")"
wait_window "ＫＷ - $saved" >/dev/null || fail "caption does not name the saved file"

# Question 1's room count is line 29 of the file, its first room line 30.
rooms=$(sed -n 29p "$saved" | tr -d '\r ')
[ "$rooms" = 1 ] || fail "room count '$rooms' after a double-click, want 1"
read -r x1 y1 x2 y2 <<<"$(sed -n 30p "$saved" | tr -d '\r')"
[ "$x1 $y1 $x2 $y2" = "5 5 5 5" ] || fail "room '$x1 $y1 $x2 $y2', want the one cell 5 5 5 5"
echo "PASS: a double-click with the rooms tool saved a one-cell room as session1.kw"

# The topmost window at the centre of a window.
window_on_top_of() {  # window -> window id
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    eval "$(xdotool getmouselocation --shell)"
    echo "$WINDOW"
}

# The about window, first shown as the splash before the main window, opens
# above the main window, and Enter closes it.
press_in "$main" alt+h || fail "cannot focus the main window"
sleep 0.3
xdotool key a
about=$(wait_window "ＫＷＥのバージョン情報") || fail "no about window"
[ "$(window_on_top_of "$about")" = "$about" ] || fail "the about window opened behind another window"
press_in "$about" Return
for _ in $(seq 50); do xdotool search --onlyvisible --name "^ＫＷＥのバージョン情報\$" >/dev/null || break; sleep 0.1; done
xdotool search --onlyvisible --name "^ＫＷＥのバージョン情報\$" >/dev/null && fail "Enter did not close the about window"
echo "PASS: the about window opened above the main window"

ask_to_close() {  # caption
    main=$(wait_window "$1") || fail "main window not found: $1"
    press_in "$main" alt+f || fail "cannot focus the main window"
    sleep 0.3
    xdotool key x
    wait_window "終了" || fail "no exit confirmation"
}

box=$(ask_to_close "ＫＷ - $saved")
press_in "$box" Escape
sleep 0.5
kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended after Cancel"
wait_window "ＫＷ - $saved" >/dev/null || fail "main window gone after Cancel"

close_with_ok() {  # caption
    box=$(ask_to_close "$1")
    press_in "$box" Return
    for _ in $(seq 50); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$editor_pid" 2>/dev/null && fail "the editor still runs after OK"
    wait "$editor_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
}

close_with_ok "ＫＷ - $saved"
echo "PASS: closed after Cancel then OK"

# A menu item by its access keys: the menu's, then the item's.
menu() {  # window, menu key, item key
    press_in "$1" "alt+$2" || return 1
    sleep 0.3
    xdotool key "$3"
}

start_editor() {
    "$editor" >"$log/editor.log" 2>&1 &
    editor_pid=$!
}

close_editor() {  # caption of the main window
    close_with_ok "$1"
    editor_pid=
}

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

# A set of ten empty questions, as the editor writes it.
{
    printf 'ＫＷ問題データファイル v1.00\r\n'
    for q in $(seq 10); do
        printf 'Ｑ %d\r\n\r\n 0  0  1 \r\n' "$q"
        for _ in $(seq 24); do printf '222222222222222222222222222222222222\r\n'; done
        printf ' 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0  0 \r\n 1  1  5 \r\n'
    done
} | iconv -f UTF-8 -t CP932 >"$log/set.kw" || fail "cannot write the set"

"$editor" "$log/set.kw" "$log/other.kw" >"$log/editor.log" 2>&1 &
editor_pid=$!
# The caption comes first; by then the splash, also captioned "ＫＷＥ", has
# taken its about caption.
wait_window "ＫＷＥ - $log/set.kw" >/dev/null || fail "no caption of the named file"
box=$(wait_window "ＫＷＥ") || fail "no message about the file not opened"
press_in "$box" Return
for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^ＫＷＥ\$" >/dev/null 2>&1 || break
    sleep 0.1
done
close_with_ok "ＫＷＥ - $log/set.kw"
echo "PASS: opened the first of two files named on the command line"
