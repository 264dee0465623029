#!/bin/bash
# Starts the built editor in a real X server with the openbox window manager,
# as on a desktop, and drives it with xdotool as a user would.
#
# On a screen of 1280 x 1024: where the tool windows start, and that the tool
# buttons' double-clicks put them in the same places; a double-click on one
# map cell with the rooms tool, Save As through the File menu and its file
# dialog, the about window, and then the exit, answered Cancel (it keeps
# running) and then OK (it exits with status 0). Then it opens a set, paints
# a drag, draws a room, places a monster, saves, clears the question, undoes
# four times through the Edit menu and saves again: the file is the set that
# was opened; Ctrl+Y and Ctrl+Z redo and undo the drag. It opens the
# overview with Ctrl+L, drags question 1 onto question 2 and saves: the two
# have traded places; Ctrl+Z in the overview gives back the set. Then, with a set
# named on the command line: a paint right after start-up and one after
# typing a title are taken back and brought back by Ctrl+Z and Ctrl+Shift+Z;
# a quick drag paints every cell it passes, as one step; the main window is
# minimized and restored through the window manager several times, and the
# main window and the tool windows that were open come back and stay, also
# after a tool window or the check window was minimized; the set is intact.
# Then it starts with two files: the first is opened, a message says the
# other was not, and the caption names the file. An edit's recovery copy,
# left by an editor killed with SIGKILL, is restored at the next start and
# saved as the edit made it. Then a rectangle and a fill are drawn by their
# keys and the mouse, and a region is copied from question 1 and pasted into
# question 2, saved and checked. Last, on a screen of
# 1024 x 768, every window lies wholly on the screen, and the checker finds
# only the ten empty questions of a set never saved, before and after New.
set -u
editor=$1
set_file=$2
log=$(mktemp -d)
# The editor's recovery copies and recent sets stay in this run's folder.
export XDG_DATA_HOME=$log/data XDG_CONFIG_HOME=$log/config
editor_pid=
servers=()
cleanup() {
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$log"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; cat "$log/editor.log" 2>/dev/null; exit 1; }

wait_until() {  # command... : whether it holds within 10 s
    for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
    return 1
}

# An X server of the given size, on a display number it picks itself among
# the free ones, with openbox managing its windows (openbox's own default
# settings).
start_display() {  # WIDTHxHEIGHT
    local number=$log/display-$1
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$number" >"$log/xvfb-$1.log" 2>&1 &
    servers+=($!)
    wait_until [ -s "$number" ] || fail "no X server of $1"
    export DISPLAY=":$(head -n 1 "$number")"
    openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$log/openbox-$1.log" 2>&1 &
    servers+=($!)
    # openbox names itself on the root window as it starts, and lists the
    # windows it manages once it has taken over the screen.
    wm_running() {
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
            xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "^_NET_CLIENT_LIST(WINDOW)"
    }
    wait_until wm_running || fail "openbox did not start on $DISPLAY"
}

start_display 1280x1024
unset QT_QPA_PLATFORM

start_editor() {  # arguments...
    "$editor" "$@" >"$log/editor.log" 2>&1 &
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

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }
not_viewable() { ! viewable "$1"; }

# The outermost window that holds a window: the frame a window manager put
# around it, or the window itself.
frame_of() {  # window
    local w=$1 root parent
    while :; do
        read -r root parent <<<"$(xwininfo -id "$w" -tree | awk '/Root window id/ {r = $4} /Parent window id/ {p = $4} END {print r, p}')"
        [ "$parent" = "$root" ] && { echo $((w)); return; }
        w=$parent
    done
}

# A window on the screen, "X Y WIDTH HEIGHT", without or with its frame
# (xdotool's getwindowgeometry counts a frame's offset twice).
box() {  # window
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}
frame_box() { box "$(frame_of "$1")"; }

# Keys go to the active window: a person brings a window forward first.
press_in() {  # window, keys...
    local w=$1; shift
    xdotool windowactivate --sync "$w" >/dev/null 2>&1 || return 1
    xdotool key --clearmodifiers "$@"
}

# A menu item by its access keys: the menu's, then the item's.
menu() {  # window, menu key, item key
    press_in "$1" "alt+$2" || return 1
    sleep 0.3
    xdotool key "$3"
}

# Screen position of a point given in pixels of the main window's client
# area, which lies under the menu bar and is 7080 twips (472 pixels) tall.
client_point() {  # x, y -> "X Y"
    local X Y W H
    read -r X Y W H <<<"$(box "$main")"
    echo "$((X + $1)) $((Y + H - 472 + $2))"
}

# The map surface starts at (10, 74) of the client area; a cell is 16 pixels.
cell_point() {  # x, y -> "X Y"
    client_point $((10 + ($1 - 1) * 16 + 8)) $((74 + ($2 - 1) * 16 + 8))
}

# The tool buttons stand at x = 600; the point is on the button's
# indicator, halfway down the button.
tool_point() {  # the button's top + half its height -> "X Y"
    client_point 608 "$1"
}
readonly MAP_PARTS=80 ROOMS=108 MONSTERS=136

click_at() {  # "X Y"
    local x y
    read -r x y <<<"$1"
    xdotool mousemove "$x" "$y"
    sleep 0.05
    xdotool click 1
    sleep 0.2
}

double_click_at() {  # "X Y"
    local x y
    read -r x y <<<"$1"
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 60 1
    sleep 0.3
}

start_editor
main=$(wait_window "ＫＷＥ - 名称未設定") || fail "main window not found"
palette=$(wait_window "マップパーツ") || fail "no palette"
rooms=$(wait_window "部屋") || fail "no rooms window"

# The palette and the rooms window start beside the main window's frame,
# not over it (their given places overlap the main window), where the tool
# buttons' double-clicks put them.
overlap() {  # window, window -> status 0 when their frames overlap
    local ax ay aw ah bx by bw bh
    read -r ax ay aw ah <<<"$(frame_box "$1")"
    read -r bx by bw bh <<<"$(frame_box "$2")"
    [ "$ax" -lt $((bx + bw)) ] && [ "$bx" -lt $((ax + aw)) ] && [ "$ay" -lt $((by + bh)) ] && [ "$by" -lt $((ay + ah)) ]
}
# The palette level with the main window's top, the rooms window below the
# palette's height, both against the main window's right edge.
tools_beside() {
    local mx my mw mh px py pw ph rx ry rw rh
    read -r mx my mw mh <<<"$(frame_box "$main")"
    read -r px py pw ph <<<"$(frame_box "$palette")"
    read -r rx ry rw rh <<<"$(frame_box "$rooms")"
    [ "$px $py $rx $ry" = "$((mx + mw)) $my $((mx + mw)) $((my + ph))" ]
}
wait_until tools_beside ||
    fail "the tool windows start at $(frame_box "$palette") and $(frame_box "$rooms"), not beside the main window's frame $(frame_box "$main")"
for tool in "$palette" "$rooms"; do
    overlap "$main" "$tool" && fail "a tool window starts over the main window"
done
palette_at=$(frame_box "$palette")
rooms_at=$(frame_box "$rooms")
double_click_at "$(tool_point $MAP_PARTS)"
double_click_at "$(tool_point $ROOMS)"
[ "$(frame_box "$palette")" = "$palette_at" ] || fail "the double-click moved the palette from where it started"
[ "$(frame_box "$rooms")" = "$rooms_at" ] || fail "the double-click moved the rooms window from where it started"
echo "PASS: the tool windows start beside the main window, where their double-clicks put them"

# The rooms tool, then a quick double-click on cell (5, 5): the two presses
# of one double-click make a room of that one cell.
click_at "$(tool_point $ROOMS)"
double_click_at "$(cell_point 5 5)"

# Save As through the File menu; the path is typed into the file dialog.
menu "$main" f a || fail "cannot bring the main window forward"
save=$(wait_window "名前を付けて保存") || fail "no save dialog"
xdotool windowactivate --sync "$save" >/dev/null 2>&1
xdotool type --delay 10 "$log/session1"
xdotool key Return
saved=$log/session1.kw  # a name without an extension gets the set's own
for _ in $(seq 50); do [ -s "$saved" ] && break; sleep 0.1; done
[ -s "$saved" ] || fail "nothing saved as $saved: $(ls "$log")"
wait_window "ＫＷ - $saved" >/dev/null || fail "caption does not name the saved file"

# Question 1's room count is line 29 of the file, its first room line 30.
rooms_count=$(sed -n 29p "$saved" | tr -d '\r ')
[ "$rooms_count" = 1 ] || fail "room count '$rooms_count' after a double-click, want 1"
read -r x1 y1 x2 y2 <<<"$(sed -n 30p "$saved" | tr -d '\r')"
[ "$x1 $y1 $x2 $y2" = "5 5 5 5" ] || fail "room '$x1 $y1 $x2 $y2', want the one cell 5 5 5 5"
echo "PASS: a double-click with the rooms tool saved a one-cell room as session1.kw"

# The frame of the topmost window at the centre of a window (the pointer
# names a part of a frame, not the window inside it).
window_on_top_of() {  # window -> frame id
    local x y w h X Y SCREEN WINDOW
    read -r x y w h <<<"$(box "$1")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
    eval "$(xdotool getmouselocation --shell)"
    frame_of "$WINDOW"
}

# The about window, first shown as the splash before the main window, opens
# above the main window, and Enter closes it.
menu "$main" h a || fail "cannot bring the main window forward"
about=$(wait_window "ＫＷＥのバージョン情報") || fail "no about window"
[ "$(window_on_top_of "$about")" = "$(frame_of "$about")" ] || fail "the about window opened behind another window"
press_in "$about" Return
about_gone() { ! xdotool search --onlyvisible --name "^ＫＷＥのバージョン情報\$" >/dev/null; }
wait_until about_gone || fail "Enter did not close the about window"
echo "PASS: the about window opened above the main window"

ask_to_close() {  # caption
    main=$(wait_window "$1") || fail "main window not found: $1"
    menu "$main" f x || fail "cannot bring the main window forward"
    wait_window "終了" || fail "no exit confirmation"
}

box_id=$(ask_to_close "ＫＷ - $saved")
press_in "$box_id" Escape
exit_box_gone() { ! xdotool search --onlyvisible --name "^終了\$" >/dev/null; }
wait_until exit_box_gone || fail "Escape did not close the exit confirmation"
kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended after Cancel"
wait_window "ＫＷ - $saved" >/dev/null || fail "main window gone after Cancel"

close_with_ok() {  # caption
    box_id=$(ask_to_close "$1")
    press_in "$box_id" Return
    for _ in $(seq 50); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$editor_pid" 2>/dev/null && fail "the editor still runs after OK"
    wait "$editor_pid"
    status=$?
    editor_pid=
    [ "$status" -eq 0 ] || fail "exit status $status"
}

close_with_ok "ＫＷ - $saved"
echo "PASS: closed after Cancel then OK"

# ---- Edits undone through the menu give back the opened set -----------------
# Save through the File menu, and wait until the file has been written.
save_set() {
    touch "$log/mark"
    menu "$main" f s
    saved_now() { [ -n "$(find "$log/set.kw" -newer "$log/mark" 2>/dev/null)" ]; }
    wait_until saved_now || fail "the set was not saved"
}
cp "$set_file" "$log/set.kw"
start_editor
main=$(wait_window "ＫＷＥ - 名称未設定") || fail "main window not found"
menu "$main" f o
dialog=$(wait_window "開く") || fail "no open dialog"
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
xdotool type --delay 10 "$log/set.kw"
xdotool key Return
main=$(wait_window "ＫＷＥ - $log/set.kw") || fail "the set did not open"

# A drag of the map-parts tool (space, on the walls of row 1), as a real
# display sends it: press, moves with the button held, release.
read -r x y <<<"$(cell_point 3 1)"
xdotool mousemove "$x" "$y"
sleep 0.1
xdotool mousedown 1
for x in 4 5 6 7 8; do
    sleep 0.05
    read -r px py <<<"$(cell_point "$x" 1)"
    xdotool mousemove "$px" "$py"
done
sleep 0.05
xdotool mouseup 1
sleep 0.2

click_at "$(tool_point $ROOMS)"
click_at "$(cell_point 24 18)"
click_at "$(cell_point 28 21)"

click_at "$(tool_point $MONSTERS)"
click_at "$(cell_point 30 15)"
monster=$(wait_window "モンスター") || fail "no monster dialog"
press_in "$monster" Return
sleep 0.3

# Saving marks the state and ends no history.
save_set
grep -q "^220000002222" "$log/set.kw" || fail "the drag was not saved"
grep -q "^ 24  18  28  21 " "$log/set.kw" || fail "the room was not saved"
grep -q "^ 7  1  30  15 " "$log/set.kw" || fail "the monster was not saved"

menu "$main" e n
box_id=$(wait_window "この問題の初期化") || fail "no clear confirmation"
press_in "$box_id" Return
sleep 0.3

for _ in 1 2 3 4; do
    menu "$main" e u
done
save_set
cmp -s "$log/set.kw" "$set_file" || fail "the set after four undos differs from the opened one"

# The shortcuts, as a real keyboard sends them: Ctrl+Y redoes the drag,
# Ctrl+Z takes it back.
press_in "$main" ctrl+y
sleep 0.3
save_set
grep -q "^220000002222" "$log/set.kw" || fail "Ctrl+Y did not redo the drag"
press_in "$main" ctrl+z
sleep 0.3
save_set
cmp -s "$log/set.kw" "$set_file" || fail "Ctrl+Z did not undo the drag"
close_with_ok "ＫＷＥ - $log/set.kw"
echo "PASS: four undos through the menu gave back the opened set; the shortcuts redo and undo"

# ---- The overview: a drag of one question onto another swaps them ----------
# The title of question N in a saved set.
title_of() {  # N
    iconv -f CP932 -t UTF-8 "$log/set.kw" | tr -d '\r' | awk -v q="Ｑ $1" 'found { print; exit } $0 == q { found = 1 }'
}
cp "$set_file" "$log/set.kw"
start_editor "$log/set.kw"
main=$(wait_window "ＫＷＥ - $log/set.kw") || fail "the named set did not open"
first_title=$(title_of 1)
second_title=$(title_of 2)
[ -n "$first_title" ] && [ -n "$second_title" ] || fail "the set has no titles in questions 1 and 2"
press_in "$main" ctrl+l
overview=$(wait_window "問題一覧") || fail "Ctrl+L did not open the overview"
overview_on_screen() {
    local x y w h
    read -r x y w h <<<"$(frame_box "$overview")"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ]
}
overview_on_screen || fail "the overview lies at $(frame_box "$overview"), off the screen"
# The tiles stand in cells of 300 x 240 pixels, as many in a row as the
# window is wide; their middles are where a person grabs them.
tile_point() {  # slot -> "X Y"
    local x y w h columns
    read -r x y w h <<<"$(box "$overview")"
    columns=$((w / 300))
    echo "$((x + ($1 % columns) * 300 + 150)) $((y + ($1 / columns) * 240 + 120))"
}
xdotool windowactivate --sync "$overview" >/dev/null 2>&1
read -r x y <<<"$(tile_point 0)"
read -r tx ty <<<"$(tile_point 1)"
xdotool mousemove "$x" "$y"
sleep 0.1
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    sleep 0.05
    xdotool mousemove $((x + (tx - x) * step / 8)) $((y + (ty - y) * step / 8))
done
sleep 0.1
xdotool mouseup 1
sleep 0.3
save_set
[ "$(title_of 1)" = "$second_title" ] && [ "$(title_of 2)" = "$first_title" ] ||
    fail "after the drag question 1 is '$(title_of 1)' and question 2 '$(title_of 2)'"
# Ctrl+Z where the drag was made.
press_in "$overview" ctrl+z
sleep 0.3
save_set
cmp -s "$log/set.kw" "$set_file" || fail "Ctrl+Z in the overview did not take back the swap"
close_with_ok "ＫＷＥ - $log/set.kw"
echo "PASS: a drag in the overview swapped questions 1 and 2, and Ctrl+Z there took it back"

# A set of ten empty questions, as the editor writes it.
{
    printf 'ＫＷ問題データファイル v1.00\r\n'
    for q in $(seq 10); do
        printf 'Ｑ %d\r\n\r\n 0  0  1 \r\n' "$q"
        for _ in $(seq 24); do printf '222222222222222222222222222222222222\r\n'; done
        printf ' 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0  0 \r\n 1  1  5 \r\n'
    done
} | iconv -f UTF-8 -t CP932 >"$log/empty.kw" || fail "cannot write the set"

# ---- The keys after a press on the map, a quick drag, minimize and restore ---
cp "$log/empty.kw" "$log/set.kw"
start_editor "$log/set.kw"
main=$(wait_window "ＫＷＥ - $log/set.kw") || fail "the named set did not open"
palette=$(wait_window "マップパーツ") || fail "no palette"
rooms=$(wait_window "部屋") || fail "no rooms window"

# Question 1's title is line 3 of the file, its map row y line 4 + y.
row() { sed -n "$((4 + $1))p" "$log/set.kw" | tr -d '\r'; }
cell_is() {  # x, y, terrain digit
    [ "$(row "$2" | cut -c"$1")" = "$3" ]
}

# Right after start-up the title field has the focus; a paint, then the keys.
click_at "$(cell_point 5 5)"
press_in "$main" ctrl+z
save_set
cell_is 5 5 2 || fail "Ctrl+Z after a paint at start-up did not take it back"
press_in "$main" ctrl+shift+z
save_set
cell_is 5 5 0 || fail "Ctrl+Shift+Z did not bring the paint back"

# Typing a title, then a paint: Ctrl+Z takes back the paint, not the typing.
click_at "$(client_point 268 25)"
xdotool type --delay 20 "abc"
click_at "$(cell_point 6 5)"
press_in "$main" ctrl+z
save_set
cell_is 6 5 2 || fail "Ctrl+Z after typing a title and a paint did not take back the paint"
[ "$(sed -n 3p "$log/set.kw" | tr -d '\r')" = "abc" ] || fail "Ctrl+Z took back the typed title"
press_in "$main" ctrl+shift+z
save_set
cell_is 6 5 0 || fail "Ctrl+Shift+Z after typing a title did not bring the paint back"
echo "PASS: after a press on the map, Ctrl+Z and Ctrl+Shift+Z take back and bring back the paint"

# A quick drag: the pointer jumps across the row and down the column.
read -r x y <<<"$(cell_point 3 12)"
xdotool mousemove "$x" "$y"
sleep 0.1
xdotool mousedown 1
read -r x y <<<"$(cell_point 30 12)"
xdotool mousemove "$x" "$y"
sleep 0.05
read -r x y <<<"$(cell_point 30 20)"
xdotool mousemove "$x" "$y"
sleep 0.05
xdotool mouseup 1
sleep 0.2
save_set
[ "$(row 12)" = "220000000000000000000000000000222222" ] || fail "the quick drag left row 12 as $(row 12)"
for y in $(seq 13 20); do
    cell_is 30 "$y" 0 || fail "the quick drag did not paint (30, $y)"
    cell_is 29 "$y" 2 || fail "the quick drag painted (29, $y)"
done
cell_is 30 21 2 || fail "the quick drag painted (30, 21)"
press_in "$main" ctrl+z
save_set
[ "$(row 12)" = "222222222222222222222222222222222222" ] || fail "one Ctrl+Z did not take back the whole drag"
press_in "$main" ctrl+shift+z
save_set
[ "$(row 12)" = "220000000000000000000000000000222222" ] || fail "Ctrl+Shift+Z did not bring the drag back"
cp "$log/set.kw" "$log/edited.kw"
echo "PASS: a quick drag painted every cell it passed, as one step"

# Minimize through the window manager, and restore as a task bar does. The
# windows must come back and stay.
expect_shown() {  # what, windows...
    local what=$1 w; shift
    for w in "$@"; do wait_until viewable "$w" || fail "$what: window $w did not come back"; done
    sleep 1
    for w in "$@"; do viewable "$w" || fail "$what: window $w came back and went again"; done
}
minimize() {  # window
    xdotool windowminimize "$1"
    wait_until not_viewable "$1" || fail "window $1 was not minimized"
}
for round in 1 2 3; do
    minimize "$main"
    for w in "$palette" "$rooms"; do
        wait_until not_viewable "$w" || fail "round $round: a tool window stayed while the main window was minimized"
    done
    xdotool windowactivate "$main" >/dev/null 2>&1
    expect_shown "restore $round" "$main" "$palette" "$rooms"
done

# A closed tool window stays closed.
press_in "$rooms" alt+F4
wait_until not_viewable "$rooms" || fail "Alt+F4 did not close the rooms window"
minimize "$main"
xdotool windowactivate "$main" >/dev/null 2>&1
expect_shown "restore without the rooms window" "$main" "$palette"
viewable "$rooms" && fail "the closed rooms window came back with the main window"
double_click_at "$(tool_point $ROOMS)"
rooms=$(wait_window "部屋") || fail "the rooms tool's double-click did not show the rooms window"
expect_shown "the rooms tool's double-click" "$rooms"

# A tool window minimized, and the check window: they come back with the
# main window.
minimize "$palette"
xdotool windowactivate "$main" >/dev/null 2>&1
expect_shown "restore after the palette was minimized" "$main" "$palette" "$rooms"
menu "$main" e k
check=$(wait_window "問題のチェック - .*") || fail "no check window"
minimize "$check"
xdotool windowactivate "$main" >/dev/null 2>&1
expect_shown "restore after the check window was minimized" "$main" "$palette" "$rooms" "$check"
save_set
cmp -s "$log/set.kw" "$log/edited.kw" || fail "the set changed through minimizing and restoring"
close_with_ok "ＫＷＥ - $log/set.kw"
echo "PASS: after each minimize the main window and the open tool windows came back and stayed"

cp "$log/empty.kw" "$log/set.kw"
start_editor "$log/set.kw" "$log/other.kw"
# The caption comes first; by then the splash, also captioned "ＫＷＥ", has
# taken its about caption.
wait_window "ＫＷＥ - $log/set.kw" >/dev/null || fail "no caption of the named file"
box_id=$(wait_window "ＫＷＥ") || fail "no message about the file not opened"
press_in "$box_id" Return
message_gone() { ! xdotool search --onlyvisible --name "^ＫＷＥ\$" >/dev/null 2>&1; }
wait_until message_gone
close_with_ok "ＫＷＥ - $log/set.kw"
echo "PASS: opened the first of two files named on the command line"

# ---- Shapes by their keys, and a region copied into another question --------
cp "$log/empty.kw" "$log/set.kw"
start_editor "$log/set.kw"
main=$(wait_window "ＫＷＥ - $log/set.kw") || fail "the named set did not open"
palette=$(wait_window "マップパーツ") || fail "no palette"

drag_cells() {  # x1 y1 x2 y2: a left drag as a display sends it
    local x y
    read -r x y <<<"$(cell_point "$1" "$2")"
    xdotool mousemove "$x" "$y"
    sleep 0.1
    xdotool mousedown 1
    for step in 1 2 3; do
        read -r x y <<<"$(cell_point $(($1 + ($3 - $1) * step / 3)) $(($2 + ($4 - $2) * step / 3)))"
        sleep 0.05
        xdotool mousemove "$x" "$y"
    done
    sleep 0.05
    xdotool mouseup 1
    sleep 0.2
}
palette_choice() {  # the top of the palette's option button in pixels
    local X Y W H
    read -r X Y W H <<<"$(box "$palette")"
    click_at "$((X + 20)) $((Y + $1 + 8))"
}
q2_row() { sed -n "$((37 + $1))p" "$log/set.kw" | tr -d '\r'; }

# Water in the palette, then back to the main window by its map-parts
# button, which takes the focus from the title field: R and a drag paint a
# rectangle of water.
palette_choice 48
click_at "$(tool_point $MAP_PARTS)"
press_in "$main" r
drag_cells 3 3 10 8
# Space in the palette, F and a press inside the rectangle: the fill stays
# within the water, which walls surround.
palette_choice 16
click_at "$(tool_point $MAP_PARTS)"
press_in "$main" f
click_at "$(cell_point 5 5)"
save_set
for y in 1 2 9; do
    [ "$(row $y)" = "222222222222222222222222222222222222" ] || fail "the shapes reached row $y: $(row $y)"
done
for y in 3 4 5 6 7 8; do
    [ "$(row $y)" = "220000000022222222222222222222222222" ] || fail "after the rectangle and the fill row $y is $(row $y)"
done
echo "PASS: a rectangle and a fill by their keys and the mouse"

# S and a drag select the rectangle and one wall column beside it; Ctrl+C,
# question 2 by the selector's arrow, Ctrl+V, and a press on (20, 10).
press_in "$main" s
drag_cells 3 3 11 8
press_in "$main" ctrl+c
click_at "$(client_point 66 48)"
press_in "$main" ctrl+v
read -r x y <<<"$(cell_point 20 10)"
xdotool mousemove "$x" "$y"
sleep 0.1
click_at "$(cell_point 20 10)"
save_set
for y in 10 11 12 13 14 15; do
    [ "$(q2_row $y)" = "222222222222222222200000000222222222" ] || fail "question 2's row $y is $(q2_row $y)"
done
for y in 9 16; do
    [ "$(q2_row $y)" = "222222222222222222222222222222222222" ] || fail "the paste reached question 2's row $y"
done
[ "$(row 5)" = "220000000022222222222222222222222222" ] || fail "the copy changed question 1"
# One Ctrl+Z takes the paste back.
press_in "$main" ctrl+z
save_set
[ "$(q2_row 12)" = "222222222222222222222222222222222222" ] || fail "Ctrl+Z did not take the paste back"
close_with_ok "ＫＷＥ - $log/set.kw"
echo "PASS: a region copied from question 1 and pasted into question 2, saved, and undone"
# ---- A killed editor's work comes back ---------------------------------------
# An edit never saved, a pause for its recovery copy, then the editor killed
# as a crash kills it. The next start asks first; Return restores, and Save,
# which asks for a name for the untitled set, writes what the edit made.
recovery=$XDG_DATA_HOME/KWE/kwe/recovery
cp "$log/empty.kw" "$log/set.kw"
start_editor "$log/set.kw"
main=$(wait_window "ＫＷＥ - $log/set.kw") || fail "the named set did not open"
click_at "$(cell_point 5 5)"
has_copy() { compgen -G "$recovery/*.recovery" >/dev/null; }
wait_until has_copy || fail "no recovery copy in $recovery after an edit"
kill -KILL "$editor_pid"
wait "$editor_pid" 2>/dev/null
editor_pid=
start_editor
main=$(wait_window "ＫＷＥ - 名称未設定") || fail "main window not found after the kill"
box_id=$(wait_window "ＫＷＥ") || fail "no question about the killed editor's work"
press_in "$box_id" Return
main=$(wait_window "ＫＷＥ - 名称未設定（$log/set.kw から復元）") || fail "the work was not restored"
cmp -s "$log/set.kw" "$log/empty.kw" || fail "the restore wrote the set's own file"
press_in "$main" ctrl+s
save=$(wait_window "名前を付けて保存") || fail "no save dialog for the restored set"
xdotool windowactivate --sync "$save" >/dev/null 2>&1
xdotool type --delay 10 "$log/restored"
xdotool key Return
wait_window "ＫＷ - $log/restored.kw" >/dev/null || fail "the restored set was not saved as restored.kw"
# Question 1's map row 5 is line 9: the painted cell (5, 5) is space.
sed '9s/^22222/22220/' "$log/empty.kw" >"$log/expected.kw"
cmp -s "$log/restored.kw" "$log/expected.kw" || fail "the restored set is not what the killed editor held"
no_copy() { ! has_copy; }
wait_until no_copy || fail "the recovery copy stayed after the save"
close_with_ok "ＫＷ - $log/restored.kw"
echo "PASS: a killed editor's edit came back at the next start and saved as it was"

# ---- A small screen: every window wholly on it -------------------------------
start_display 1024x768
start_editor
main=$(wait_window "ＫＷＥ - 名称未設定") || fail "main window not found on the small screen"
palette=$(wait_window "マップパーツ") || fail "no palette on the small screen"
rooms=$(wait_window "部屋") || fail "no rooms window on the small screen"
on_screen() {  # what, window
    local x y w h
    read -r x y w h <<<"$(frame_box "$2")"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] ||
        fail "$1 lies at $x,$y ${w}x$h, off a screen of 1024 x 768"
}
# Beside the main window there is no room for the rooms window: it lies
# against the screen's right edge instead.
right_edge() { local x y w h; read -r x y w h <<<"$(frame_box "$1")"; echo $((x + w)); }
for what in "start-up" "the tool buttons' double-clicks"; do
    on_screen "the main window" "$main"
    on_screen "the palette after $what" "$palette"
    on_screen "the rooms window after $what" "$rooms"
    [ "$(right_edge "$rooms")" = 1024 ] || fail "the rooms window moved further than needed after $what"
    double_click_at "$(tool_point $MAP_PARTS)"
    double_click_at "$(tool_point $ROOMS)"
done
# The check window opens below the main window, as far as the screen reaches.
# The set was never saved: its ten questions are empty, and that is all the
# checker finds, as it is after New.
menu "$main" e k
check=$(wait_window "問題のチェック - エラー 0 件、注意 10 件") ||
    fail "the check of a fresh set is not ten empty questions: $(xdotool search --name '^問題のチェック' getwindowname 2>/dev/null)"
on_screen "the check window" "$check"
read -r _ cy _ ch <<<"$(frame_box "$check")"
[ $((cy + ch)) = 768 ] || fail "the check window moved further than needed"
press_in "$main" ctrl+l
small_overview=$(wait_window "問題一覧") || fail "no overview on the small screen"
on_screen "the overview" "$small_overview"
# It covers the map here: closed again, for the clicks that follow.
press_in "$small_overview" alt+F4
wait_until not_viewable "$small_overview" || fail "Alt+F4 did not close the overview"
echo "PASS: on a screen of 1024 x 768 every window lies wholly on the screen"

# An edit never saved: the check names what the edit made, not the ring of
# the stored questions (before, hundreds of errors); after New the set is
# ten empty questions again.
click_at "$(tool_point $MAP_PARTS)"
click_at "$(cell_point 10 10)"
wait_window "問題のチェック - エラー 0 件、注意 10 件（編集前の結果）" >/dev/null ||
    fail "the check window is not marked out of date after an edit: $(xdotool search --name "^問題のチェック" getwindowname 2>/dev/null)"
menu "$main" e k
wait_window "問題のチェック - エラー [0-9] 件、注意 [0-9]* 件" >/dev/null ||
    fail "the check of an edited set: $(xdotool search --name '^問題のチェック' getwindowname 2>/dev/null)"
press_in "$main" ctrl+n
new_box=$(wait_window "新規作成") || fail "no question before New"
press_in "$new_box" Return
wait_window "問題のチェック - エラー 0 件、注意 10 件" >/dev/null ||
    fail "the check after New: $(xdotool search --name '^問題のチェック' getwindowname 2>/dev/null)"
echo "PASS: the checker finds only the empty questions of a fresh set, an edited one and one after New"
close_with_ok "ＫＷＥ - 名称未設定"
