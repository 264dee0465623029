#!/bin/bash
# Builds the Debian package with cpack into a scratch folder and reads it:
# the editor and its desktop files under /usr, no library of its own, and the
# libraries, fonts and translations it needs declared as dependencies.
#   package_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
app_id=io.github.kwe.Editor

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
package=$(echo "$work"/kwe_*_*.deb)
[ -f "$package" ] || fail "cpack made no kwe_VERSION_ARCH.deb: $(ls "$work")"

dpkg-deb -c "$package" | awk '{ print $NF }' >"$work/contents"
for file in ./usr/bin/kwe ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
    ./usr/share/mime/packages/$app_id.xml ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$app_id.png; do
    grep -qxF "$file" "$work/contents" || fail "the package holds no $file"
done
# Libraries come from their own packages; the database files that the
# triggers of shared-mime-info build must not be shipped.
bundled=$(grep -E '\.so(\.|$)|^\./usr/share/mime/[^p]' "$work/contents")
[ -z "$bundled" ] || fail "the package holds $bundled"
echo "PASS: the package holds the editor and its desktop files under /usr, and nothing of other packages"

depends=$(dpkg-deb -f "$package" Depends)
# The code page's tables are made from ICU when the editor is built, so the
# editor itself needs no ICU of its own (Qt Core brings its own).
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 fonts-ipafont-gothic; do
    [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "Depends ($depends) lacks $needed"
done
recommends=$(dpkg-deb -f "$package" Recommends)
[ "$recommends" = qt6-translations-l10n ] || fail "Recommends is '$recommends', not qt6-translations-l10n"
echo "PASS: the package depends on Qt and the fonts, and recommends Qt's translations"
