#!/usr/bin/env bash
# checkPackage.sh SOURCE: the Debian packages of SOURCE's last commit, built and judged the way
# Debian builds and judges them:
# - the source package is made from what is committed;
# - sbuild builds it in a clean Debian 12 root that holds only build-essential and the
#   Build-Depends (unshare mode, from an mmdebstrap tarball), and runs the tests there;
# - lintian, pedantic, finds no error and no warning in the .changes, source and binary;
# - blhc finds every compile and link of the build log made with Debian's hardening flags;
# - the binary package holds every file an installation holds, under /usr, and its Depends
#   name the Qt 6 libraries the program links and the dialogs' font;
# - autopkgtest runs debian/tests against the built package in a clean testbed;
# - reprotest builds the source package twice with varied environments: the same bytes.
# The roots' tarballs are kept in PACKAGE_ROOTS between runs; a missing one is made anew.
set -euo pipefail
source=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
. "$here/runSupport.sh"
roots=${PACKAGE_ROOTS:-$HOME/.cache/borvane}
jobs=${JOBS:-$(nproc)}

work=$(mktemp -d "${TMPDIR:-/tmp}/borvane-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
step() { echo "=== $*"; }

# rootTarball VARIANT: the tarball of a fresh Debian 12 root of mmdebstrap's VARIANT, made once
# and kept. Made into a temporary name first, so that a failed run leaves no half a root.
rootTarball() {
    local tarball="$roots/bookworm-$1.tar"
    if [ ! -s "$tarball" ]; then
        mkdir -p "$roots"
        rm -f "$tarball.new"
        mmdebstrap --quiet --variant="$1" --format=tar --skip=output/mknod bookworm "$tarball.new" >&2 ||
            fail "mmdebstrap $1"
        mv "$tarball.new" "$tarball"
    fi
    echo "$tarball"
}

step "source package of $(git -C "$source" rev-parse HEAD)"
mkdir "$work/borvane" "$work/out"
git -C "$source" archive HEAD | tar -x -C "$work/borvane"
(cd "$work" && dpkg-source --build borvane >/dev/null) || fail "dpkg-source"
dsc=$(echo "$work"/borvane_*.dsc)
[ -f "$dsc" ] || fail "no source package"
version=$(dpkg-parsechangelog -l "$work/borvane/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)

step "sbuild in a clean root"
if ! sbuild --chroot-mode=unshare --chroot="$(rootTarball buildd)" --dist=bookworm \
    --arch-any --no-arch-all --source --jobs="$jobs" --build-dir="$work/out" \
    --no-run-lintian --no-run-piuparts --no-run-autopkgtest --nolog \
    "$dsc" >"$work/build.log" 2>&1; then
    tail -n 100 "$work/build.log" >&2
    fail "sbuild"
fi
changes="$work/out/borvane_${version}_$arch.changes"
package="$work/out/borvane_${version}_$arch.deb"
[ -f "$changes" ] && [ -f "$package" ] || fail "sbuild made no $changes and $package"
# The tests ran in the build, and any that could not run there said why.
grep -E '^ *dh_auto_test|tests passed|tests failed|Skipped|SKIPPED' "$work/build.log" || true
grep -q '100% tests passed' "$work/build.log" || fail "the tests did not all pass in the build"
tail -n 5 "$work/build.log"

step "lintian"
report=$(lintian --pedantic -I -E --tag-display-limit 0 --fail-on none "$changes" 2>&1)
[ -z "$report" ] || echo "$report"
if grep -Eq '^[EW]: ' <<<"$report"; then
    fail "lintian: errors or warnings"
fi

step "blhc"
# Left out: the runs that only list the compiler's predefined macros for Qt's moc (-dM -E),
# which compile nothing.
blhc --all --debian --arch="$arch" --ignore-line '.* -dM -E -c .*CMakeCXXCompilerABI\.cpp.*' \
    "$work/build.log" || fail "blhc: flags missing in the build log"

step "the binary package's files and dependencies"
dpkg-deb --contents "$package" | awk '{print $NF}' | grep -v '/$' |
    sed 's|^\./usr/||' | LC_ALL=C sort | diff -u "$here/installedFiles.txt" - ||
    fail "the package's files"
depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$package" Recommends)" = qt6-wayland ] || fail "Recommends"
echo "Depends: $depends"

step "autopkgtest"
# The testbed's package lists are fetched first (-U): a fresh root holds none.
autopkgtest -U --no-built-binaries "$changes" -- unshare --release bookworm \
    --tarball "$(rootTarball minbase)" || fail "autopkgtest"

step "reprotest"
# Not varied: the user and group, which adds users to the machine; the host and domain names,
# which need a namespace of their own; the file order, which needs disorderfs, a FUSE file
# system; and the time, whose faked clock slows a build many times over. The tests ran in the
# build above, so these builds leave them out.
DEB_BUILD_OPTIONS="nocheck parallel=$jobs" reprotest --min-cpus="$jobs" --diffoscope-arg=--text=- \
    --vary=-user_group,-domain_host,-fileordering,-time \
    --store-dir="$work/reprotest" "$dsc" -- null || fail "reprotest: the two builds differ"

echo "borvane $version: all package checks passed"
