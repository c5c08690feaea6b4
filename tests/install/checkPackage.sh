#!/usr/bin/env bash
# checkPackage.sh BUILD: the Debian package that `make package` left in BUILD holds every file
# an installation holds, under /usr, and its Depends name the Qt 6 libraries the program links
# and the dialogs' font; it recommends the Wayland platform plugin.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
. "$here/runSupport.sh"

packages=("$build"/borvane_*.deb)
[ "${#packages[@]}" -eq 1 ] && [ -f "${packages[0]}" ] || fail "no single package in $build"
package=${packages[0]}

dpkg-deb --contents "$package" | awk '{print $NF}' | grep -v '/$' |
    sed 's|^\./usr/||' | LC_ALL=C sort | diff -u "$here/installedFiles.txt" - ||
    fail "the package's files"

depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$package" Recommends)" = qt6-wayland ] || fail "Recommends"
echo "$(basename "$package"): all checks passed"
echo "Depends: $depends"
