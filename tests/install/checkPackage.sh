#!/usr/bin/env bash
# checkPackage.sh SOURCE: packs the last commit of SOURCE twice with `make package`, from fresh
# clones in two folders of different names and depths, one build after the other, and checks:
# - the two packages have the same bytes (diffoscope shows where they differ when they do not);
# - lintian, pedantic, finds no error, no warning and no hardening tag;
# - every source was compiled with the flags dpkg-buildflags gives, all hardening on;
# - the package holds every file an installation holds, under /usr, its Depends name the Qt 6
#   libraries the program links and the dialogs' font, and it recommends the Wayland plugin;
# - the packaging build holds no program but the packaged one and the icon tool it runs at
#   build time: no test program, and GoogleTest was not looked for.
set -euo pipefail
source=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
. "$here/runSupport.sh"

commit=$(git -C "$source" rev-parse HEAD)
work=$(mktemp -d "${TMPDIR:-/tmp}/borvane-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

# packClone FOLDER: a fresh clone of the commit in FOLDER, packed there by `make package`.
packClone() {
    local folder=$1
    mkdir -p "$(dirname "$folder")"
    git clone --quiet "$source" "$folder"
    git -C "$folder" checkout --quiet --detach "$commit"
    echo "packing $commit in $folder"
    make -C "$folder" package >"$work/make.log" 2>&1 ||
        { cat "$work/make.log" >&2; fail "make package in $folder"; }
}

first="$work/first/borvane"
second="$work/second/elsewhere/borvane-clone"
packClone "$first"
packClone "$second"
packages=("$first"/build-package/borvane_*.deb)
[ "${#packages[@]}" -eq 1 ] && [ -f "${packages[0]}" ] || fail "no single package in $first"
package=${packages[0]}
again="$second/build-package/$(basename "$package")"
[ -f "$again" ] || fail "$again is missing"

# The same bytes from both folders.
if ! cmp -s "$package" "$again"; then
    diffoscope --text - --max-report-size 200000 "$package" "$again" || true
    fail "the two packages differ"
fi
echo "both builds: $(sha256sum "$package" | cut -d' ' -f1)"

# Debian's own checker: no error, no warning, no hardening tag, with nothing overridden.
report=$(lintian --pedantic -I -E --tag-display-limit 0 --fail-on none "$package" 2>&1)
[ -z "$report" ] || echo "$report"
if grep -Eq '^[EW]: |hardening' <<<"$report"; then
    fail "lintian: errors, warnings or hardening tags"
fi

# Every compile of the packaging build had Debian's flags, as dpkg-buildflags gives them there.
flags=$(cd "$first" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS &&
            DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
commands=$(grep '"command":' "$first/build-package/compile_commands.json")
[ -n "$commands" ] || fail "no compile commands"
for flag in $flags; do
    if grep -vqF -- " $flag " <<<"$commands"; then
        fail "a compile without $flag"
    fi
done
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Werror=format-security; do
    grep -qxF -- "$flag" <<<"${flags// /$'\n'}" || fail "dpkg-buildflags gives no $flag"
done

dpkg-deb --contents "$package" | awk '{print $NF}' | grep -v '/$' |
    sed 's|^\./usr/||' | LC_ALL=C sort | diff -u "$here/installedFiles.txt" - ||
    fail "the package's files"

depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$package" Recommends)" = qt6-wayland ] || fail "Recommends"

# The programs the packaging build made: the packaged one and the icon tool, nothing else
# (CMake's compiler checks and CPack's staged copy of the program aside).
programs=$(cd "$first/build-package" &&
    find . \( -path ./CMakeFiles -o -path ./_CPack_Packages \) -prune -o -type f -perm -u+x -print |
    while read -r file; do
        if [ "$(head -c 4 "$file" | tail -c 3)" = ELF ]; then echo "${file#./}"; fi
    done | LC_ALL=C sort)
diff -u <(printf '%s\n' app/borvane tools/icons/borvane_draw_icons) - <<<"$programs" ||
    fail "programs in the packaging build"
grep -q '^BUILD_TESTING:BOOL=OFF$' "$first/build-package/CMakeCache.txt" || fail "BUILD_TESTING"

echo "$(basename "$package"): all checks passed"
echo "Depends: $depends"
