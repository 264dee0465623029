#!/bin/bash
# The package on this machine, as on a fresh one: apt resolves its
# dependencies from nothing installed, `apt-get install ./kwe_*.deb` installs
# it, the installed `kwe --version` runs, the desktop knows sets by the
# package's own files, and xdg-open starts the installed editor on a set.
# It changes the machine, so it runs only when KWE_TEST_PACKAGE_INSTALL=1
# (`make test-package`); the package is removed again unless it was installed
# before or KWE_KEEP_PACKAGE=1.
#   package_install_test.sh BUILD_DIR SET_FILE
set -u
if [ "${KWE_TEST_PACKAGE_INSTALL:-}" != 1 ]; then
    echo "SKIP: installs a package on this machine; run with KWE_TEST_PACKAGE_INSTALL=1 (make test-package)"
    exit 77
fi
build=$1
set_file=$2
work=$(mktemp -d)
fail() { echo "FAIL: $*"; exit 1; }
# shellcheck source=tests/install/desktop_checks.sh
. "$(dirname "$0")/desktop_checks.sh"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
installed_before=false
dpkg-query -W -f='${Status}' kwe 2>/dev/null | grep -q "install ok installed" && installed_before=true
cleanup() {
    stop_desktop
    if ! $installed_before && [ "${KWE_KEEP_PACKAGE:-}" != 1 ] && [ -n "${installed:-}" ]; then
        DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -q kwe >"$work/purge.log" 2>&1 ||
            echo "could not remove the package again: $(cat "$work/purge.log")"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
package=$(echo "$work"/kwe_*_*.deb)
[ -f "$package" ] || fail "cpack made no package"
# apt reads the package from the path as it is given; a folder only root can
# enter would leave it to the unprivileged download user.
chmod 755 "$work"

# As on a machine with nothing installed: every dependency, and theirs, must
# come from the archive.
: >"$work/empty-status"
apt-get install --simulate -q -o Dir::State::status="$work/empty-status" "$package" >"$work/simulate.log" 2>&1 ||
    fail "apt cannot resolve the package from nothing: $(tail -n 20 "$work/simulate.log")"
grep -q '^Inst kwe ' "$work/simulate.log" || fail "apt would not install the package: $(tail -n 20 "$work/simulate.log")"
echo "PASS: apt resolves every dependency of the package on a machine with nothing installed"

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$package" >"$work/install.log" 2>&1 ||
    fail "apt-get install: $(tail -n 20 "$work/install.log")"
installed=yes
dpkg-query -W -f='${Status}' kwe | grep -q "install ok installed" || fail "the package is not installed"
[ "$(command -v kwe)" = /usr/bin/kwe ] || fail "kwe on PATH is $(command -v kwe), not /usr/bin/kwe"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/kwe --version 2>&1) || fail "kwe --version: $version"
[[ "$version" == "ＫＷＥ version "* ]] || fail "kwe --version says '$version'"
echo "PASS: apt installs the package, and the installed kwe --version says $version"

make_sample_files "$set_file"
expect_type_icon /usr/share/mime /usr/share
expect_file_types
expect_xdg_open_starts /usr/bin/kwe
