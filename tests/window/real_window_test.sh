#!/bin/bash
# Starts the built editor in a real X server, finds its main window by its
# caption, asks it to close, answers Cancel (it keeps running), asks again and
# answers OK (it exits with status 0). Then starts it with two files: the
# first is opened, a message says the other was not, and the caption names
# the file.
set -u
editor=$1
log=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null; kill "$editor_pid" 2>/dev/null; rm -rf "$log"' EXIT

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

ask_to_close() {  # caption
    main=$(wait_window "$1") || fail "main window not found: $1"
    press_in "$main" alt+f || fail "cannot focus the main window"
    sleep 0.3
    xdotool key x
    wait_window "終了" || fail "no exit confirmation"
}

box=$(ask_to_close "ＫＷＥ - 名称未設定")
press_in "$box" Escape
sleep 0.5
kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended after Cancel"
wait_window "ＫＷＥ - 名称未設定" >/dev/null || fail "main window gone after Cancel"

close_with_ok() {  # caption
    box=$(ask_to_close "$1")
    press_in "$box" Return
    for _ in $(seq 50); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$editor_pid" 2>/dev/null && fail "the editor still runs after OK"
    wait "$editor_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
}

close_with_ok "ＫＷＥ - 名称未設定"
echo "PASS: closed after Cancel then OK"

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
