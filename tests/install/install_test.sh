#!/bin/bash
# Installs the built editor into a scratch prefix with `cmake --install` and
# checks it as a desktop reads it: the files in their places and the icon in
# each size, the desktop entry, the AppStream metainfo, the MIME type by name
# and by the first line of a set, and xdg-open starting the installed editor
# on a set. Only the prefix and the MIME base of shared-mime-info are seen,
# so an editor installed on the machine itself changes nothing here.
#   install_test.sh BUILD_DIR SET_FILE
set -u
build=$1
set_file=$2
work=$(mktemp -d)
fail() { echo "FAIL: $*"; exit 1; }
# shellcheck source=tests/install/desktop_checks.sh
. "$(dirname "$0")/desktop_checks.sh"
trap 'stop_desktop; rm -rf "$work"' EXIT

root=$work/root
prefix=$root/usr
share=$prefix/share
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install: $(cat "$work/install.log")"

for file in bin/kwe share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
    share/mime/packages/$app_id.xml share/icons/hicolor/scalable/apps/$app_id.svg; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/kwe" ] || fail "bin/kwe cannot be run"
# Each PNG is one of the sizes its folder names: the width and height of its
# header, after the 8-byte signature and the header's length and name.
for size in 16 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    [ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the ${size}x${size} icon is no PNG"
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is $width x $height"
done
echo "PASS: the editor, its desktop entry, metainfo, MIME type and icons are installed"

entry=$share/applications/$app_id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the desktop entry"
for line in "Exec=kwe %f" "Icon=$app_id" "MimeType=$set_type;" "Name[ja]=ＫＷＥ" "Categories=Development;"; do
    grep -qxF "$line" "$entry" || fail "the desktop entry has no line '$line'"
done
echo "PASS: desktop-file-validate accepts the desktop entry, which passes the file to the editor"

appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
# The tree as a whole: the metainfo's launchable is the installed entry.
appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$work/appstream.log")"
echo "PASS: appstreamcli accepts the metainfo and finds its desktop entry"

# The base types (text/plain, the trash type of *.old) from shared-mime-info's
# own definitions, in a database of their own.
base=$work/base
mkdir -p "$base/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$base/mime/packages/"
export PKGSYSTEM_ENABLE_FSYNC=0
update-mime-database "$base/mime" >/dev/null 2>&1 || fail "update-mime-database $base/mime"
update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database refuses the MIME type"
update-desktop-database "$share/applications" || fail "update-desktop-database refuses the desktop entry"

make_sample_files "$set_file"
expect_type_icon "$share/mime" "$share"
expect_file_types XDG_DATA_HOME="$share" XDG_DATA_DIRS="$share:$base"
expect_xdg_open_starts "$prefix/bin/kwe" XDG_DATA_HOME="$share" XDG_DATA_DIRS="$share:$base" PATH="$prefix/bin:$PATH"
