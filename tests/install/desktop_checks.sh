# shellcheck shell=bash
# Checks of an installed editor as a desktop sees it, shared by the install
# and package tests. Source it after setting `work` (a scratch folder that the
# caller removes) and defining `fail`; call stop_desktop when done.

readonly app_id=io.github.kwe.Editor
readonly set_type=application/x-kwe-set

# Files to ask about, made from a set file: each name, what it holds, and the
# type a desktop must give it.
make_sample_files() {  # set_file
    mkdir -p "$work/files"
    cp "$1" "$work/files/set.kw"
    cp "$1" "$work/files/set.old"
    cp "$1" "$work/files/set"
    printf 'ＫＷ問題データファイル v1.00\r\n' >"$work/files/utf8"
    printf 'notes\r\n' >"$work/files/notes"
}
readonly expected_types="
set.kw $set_type
set.old $set_type
set $set_type
utf8 text/plain
notes text/plain
"
# set.kw: by its name. set.old: the backup's name says trash, but the first
# line says set. set: no name to go on. utf8: the first line's text, but not
# in Shift_JIS. notes: any other text.

# Runs a command as a desktop session of no particular desktop would, with a
# home and a configuration of its own; the caller adds XDG_DATA_* as needed.
desktop_env() {
    env -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION \
        -u GNOME_DESKTOP_SESSION_ID -u DISPLAY -u WAYLAND_DISPLAY \
        HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CONFIG_DIRS="$work/etc" "$@"
}

expect_file_types() {  # env assignments for desktop_env...
    mkdir -p "$work/home/.config" "$work/etc"
    local name expected type
    while read -r name expected; do
        [ -n "$name" ] || continue
        type=$(desktop_env "$@" xdg-mime query filetype "$work/files/$name")
        [ "$type" = "$expected" ] || fail "xdg-mime gives $name the type '$type', not $expected"
    done <<<"$expected_types"
    type=$(desktop_env "$@" xdg-mime query default "$set_type")
    [ "$type" = "$app_id.desktop" ] || fail "the default application of $set_type is '$type', not $app_id.desktop"
    echo "PASS: sets are $set_type by name and by their first line, and open with $app_id.desktop"
}

# File managers take the icon of a file's type from the MIME database that
# update-mime-database built in `mime_dir`; the icon must be installed under
# that name in the hicolor theme of `share_dir`.
expect_type_icon() {  # mime_dir, share_dir
    grep -qxF "$set_type:$app_id" "$1/icons" || fail "the MIME database gives $set_type no icon $app_id"
    [ -f "$2/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no icon $app_id in $2/icons/hicolor"
    echo "PASS: files of type $set_type show the icon $app_id"
}

# Starts an X server of its own; sets `display` and `xvfb_pid`.
start_xvfb() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    display=":$(head -n 1 "$work/display")"
    [ "$display" != ":" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
}

# xdg-open on set.kw must start `editor` (the installed binary) on that set:
# its main window's caption names the file.
expect_xdg_open_starts() {  # editor, env assignments for desktop_env...
    local editor=$1
    shift
    [ -n "${xvfb_pid:-}" ] || start_xvfb
    local file="$work/files/set.kw"
    # In a session of its own, so that xdg-open and all it starts end together.
    desktop_env DISPLAY="$display" "$@" setsid xdg-open "$file" >"$work/xdg-open.log" 2>&1 &
    opener_pid=$!
    local caption="^ＫＷＥ - ${file//./\\.}\$" id="" pid=""
    for _ in $(seq 150); do
        id=$(DISPLAY=$display xdotool search --onlyvisible --name "$caption" 2>/dev/null | head -n 1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "xdg-open did not show the set in an editor window: $(cat "$work/xdg-open.log")"
    pid=$(DISPLAY=$display xdotool getwindowpid "$id")
    local started
    started=$(readlink "/proc/$pid/exe")
    kill "$pid"
    [ "$started" = "$(readlink -f "$editor")" ] || fail "xdg-open started $started, not $editor"
    echo "PASS: xdg-open set.kw starts $editor on the set"
}

stop_desktop() {
    [ -n "${opener_pid:-}" ] && kill -- "-$opener_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    return 0
}
