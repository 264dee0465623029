#!/bin/bash
# Starts the built editor in a real X server and drops files on it as a file
# manager does, through the X drag and drop protocol (xdnd_drop): whatever
# action the source proposes, the editor answers "copy", so the source never
# deletes the file; a source that offers only a move is refused. A file
# dropped on the title box opens as on the map, and its path does not become
# the title: saving the opened set gives the file back.
set -u
editor=$1
drop=$2
set_file=$3
work=$(mktemp -d)
# The editor's recovery copies and recent sets stay in this run's folder.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
xvfb_pid= editor_pid=
trap 'xdotool keyup shift ctrl 2>/dev/null; kill $editor_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    cat "$work/editor.log" 2>/dev/null
    exit 1
}

# Xvfb takes a free display and names it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "no X server"
export DISPLAY=":$(cat "$work/display")"

env -u QT_QPA_PLATFORM "$editor" >"$work/editor.log" 2>&1 &
editor_pid=$!

caption() { xdotool getwindowname "$main"; }

wait_caption() {  # caption -> status 0 once the main window shows it
    for _ in $(seq 50); do
        [ "$(caption)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

for _ in $(seq 100); do
    main=$(xdotool search --onlyvisible --name "^ＫＷＥ - 名称未設定\$" 2>/dev/null | head -n 1)
    [ -n "$main" ] && break
    sleep 0.1
done
[ -n "$main" ] || fail "main window not found"

# Screen position of a point of the main window's client area, which lies
# under the menu bar and is 472 pixels tall.
client_point() {  # x, y -> "X Y"
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$main")"
    echo "$((X + $1)) $((Y + HEIGHT - 472 + $2))"
}
read -r map_x map_y < <(client_point 200 200)
read -r title_x title_y < <(client_point 260 25)

# Drops a fresh copy of the set; the answers, one line each, go to $answers.
drop_copy() {  # name, x, y, proposed, offered, keys held ("" for none)
    local status=0
    cp "$set_file" "$work/$1"
    [ -n "$6" ] && xdotool keydown $6
    "$drop" "$main" "$2" "$3" "$4" "$5" "file://$work/$1" >"$work/answers" || status=$?
    [ -n "$6" ] && xdotool keyup $6
    [ $status -eq 0 ] || fail "$1: no answer"
    answers=$(cat "$work/answers")
    [ -f "$work/$1" ] || fail "$1: the source was told to delete the file"
}

check_taken() {  # name, answers
    [ "$2" = "status accepted=1 action=copy
finished accepted=1 action=copy" ] || fail "$1: answered $2"
    wait_caption "ＫＷＥ - $work/$1" || fail "$1: not opened, caption $(caption)"
}

drop_copy shift_move.kw "$map_x" "$map_y" move copy,move,link shift
check_taken shift_move.kw "$answers"
echo "PASS: a Shift-drag proposing a move is taken as a copy"

drop_copy link.kw "$map_x" "$map_y" link copy,move,link "ctrl shift"
check_taken link.kw "$answers"
drop_copy copy.kw "$map_x" "$map_y" copy - ""
check_taken copy.kw "$answers"
echo "PASS: a link or a copy proposed is taken as a copy"

drop_copy move_only.kw "$map_x" "$map_y" move - ""
[ "$answers" = "status accepted=0 action=none
left" ] || fail "a source offering only a move: answered $answers"
sleep 0.3
[ "$(caption)" = "ＫＷＥ - $work/copy.kw" ] || fail "a refused drop changed the caption: $(caption)"
echo "PASS: a source that offers only a move is refused and keeps its file"

drop_copy title.kw "$title_x" "$title_y" move copy,move shift
check_taken title.kw "$answers"
# Save writes a new file in the old one's place.
before=$(stat -c %i "$work/title.kw")
xdotool windowfocus --sync "$main" && xdotool key --clearmodifiers ctrl+s
for _ in $(seq 50); do [ "$(stat -c %i "$work/title.kw")" != "$before" ] && break; sleep 0.1; done
[ "$(stat -c %i "$work/title.kw")" != "$before" ] || fail "the opened set was not saved"
cmp -s "$set_file" "$work/title.kw" || fail "the drop on the title box changed the set"
echo "PASS: a file dropped on the title box opens, and its path is not typed"
