#!/usr/bin/env bash
# archCheck.sh [--roots-only] ARCH SOURCE: the package of SOURCE's last commit built and tested
# for the Debian architecture ARCH as that architecture's own build machine and CI would, with
# every program of ARCH run by qemu-user through binfmt_misc. In clean Debian roots (12, or 13
# for riscv64, which Debian 12 does not build):
# - the package is cross-built by debian/rules (dpkg-buildpackage -a ARCH) in a root of this
#   machine's architecture that holds the cross compiler and ARCH's Build-Depends (multiarch):
#   the test programs are built, and not run there;
# - the build's tests run by debian/rules (dh_auto_test and the skip rule) in a root of ARCH
#   itself that holds its Build-Depends: ctest, the shell, od, cmake and every tool the tests
#   start are ARCH's own;
# - debian/rules clean then leaves the source tree as the commit has it;
# - autopkgtest runs debian/tests against the ARCH package in a clean testbed of ARCH.
# The roots' tarballs are made once by mmdebstrap and kept in PACKAGE_ROOTS; the names of the
# two that hold the Build-Depends carry a digest of them, so that a change to them makes new
# roots. Each step's time is printed, and ctest's summary with the skips and their reasons.
# --roots-only makes ARCH's roots, where they are missing, and stops: making them waits on the
# network and the emulator, and another check's build can use the processors meanwhile.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/support.sh"
. "$here/emulator.sh"
rootsOnly=false
if [ "${1:-}" = --roots-only ]; then
    rootsOnly=true
    shift
fi
if [ $# -ne 2 ] || [ -z "${PACKAGE_ROOTS:-}" ]; then
    echo "usage: PACKAGE_ROOTS=FOLDER $0 [--roots-only] ARCH SOURCE" >&2
    exit 2
fi
arch=$1
source=$(realpath "$2") || fail "no folder $2"
jobs=${JOBS:-$(nproc)}
buildArch=$(dpkg --print-architecture) || fail "dpkg cannot name this machine's architecture"

# The oldest supported release that builds the architecture: riscv64 became a release
# architecture with Debian 13.
release=bookworm
case $arch in
"$buildArch") fail "$arch is this machine's own architecture: make test and make package-check run it" ;;
riscv64) release=trixie ;;
arm64 | armel | armhf | i386 | ppc64el | s390x) ;;
*) fail "unknown architecture $arch: arm64, armel, armhf, i386, ppc64el, riscv64 or s390x" ;;
esac
mirror="deb http://deb.debian.org/debian $release main"

digest=$(awk '/^Build-Depends/ { on = 1; print; next } on && /^[ \t]/ { print; next } { on = 0 }' \
    "$source/debian/control" | sha256sum) || fail "no digest of the Build-Depends"
digest=${digest:0:16}

# The roots' tarballs, each made where it is missing; `tarball` names the last one. Only the
# release's main suite is used: a suite of updates that reaches one architecture before another
# would leave the two halves of multiarch at different versions, which cannot be installed
# together. Each root that holds the Build-Depends installs them from debian/control.
buildDependsHooks() {
    echo --customize-hook='mkdir -p "$1/tmp/borvane/debian"'
    echo --customize-hook="copy-in $source/debian/control /tmp/borvane/debian"
    echo --customize-hook="chroot \"\$1\" apt-get build-dep -y -qq --no-install-recommends $1 /tmp/borvane"
    echo --customize-hook='rm -rf "$1/tmp/borvane"'
}
crossRoot() {
    local hooks
    mapfile -t hooks < <(buildDependsHooks "-a $arch")
    rootTarball "$release-cross-$arch-$digest" --variant=buildd \
        --architectures="$buildArch,$arch" --include="crossbuild-essential-$arch" \
        "${hooks[@]}" -- "$release" "$mirror"
}
nativeRoot() {
    local hooks
    mapfile -t hooks < <(buildDependsHooks "")
    rootTarball "$release-$arch-buildd-$digest" --variant=buildd --architectures="$arch" \
        "${hooks[@]}" -- "$release" "$mirror"
}
testbedRoot() {
    rootTarball "$release-$arch-minbase" --variant=minbase --architectures="$arch" \
        -- "$release" "$mirror"
}

started=$(date +%s)
step "the emulator for $arch"
useEmulator "$arch"

if $rootsOnly; then
    for root in crossRoot nativeRoot testbedRoot; do
        step "$root for $arch"
        "$root"
    done
    echo "$arch: roots $(($(date +%s) - started)) s"
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/borvane-arch-$arch-XXXXXX") || fail "no temporary folder"
atExit 'rm -rf "$work"'

# unpackRoot TARBALL FOLDER: a root to run in, with the build folder where both roots see it.
unpackRoot() {
    mkdir -p "$2/build"
    tar -x -C "$2" -f "$1" || fail "unpacking $1"
}

# inRoot FOLDER COMMAND: runs the shell COMMAND as root in the root FOLDER, in a mount namespace
# of its own that holds /proc, /dev, a fresh /tmp and the build folder, with an environment of
# its own: the caller's (TMPDIR, compiler flags) names this machine's folders and tools, not the
# root's. sh -e inside, so that a failed mount stops it.
inRoot() {
    unshare --mount --pid --fork --kill-child sh -ec '
        root=$1 build=$2 command=$3
        mount --bind "$build" "$root/build"
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs tmpfs "$root/tmp"
        exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb \
            LC_ALL=C.UTF-8 sh -ec "$command"' inRoot "$1" "$work/build" "$2"
}

step "source package of the last commit"
commit=$(git -C "$source" rev-parse HEAD) ||
    fail "$source is no git checkout, and the check builds its last commit"
echo "commit $commit"
mkdir -p "$work/build/borvane" "$work/committed"
git -C "$source" archive HEAD | tar -x -C "$work/build/borvane" || fail "git archive"
git -C "$source" archive HEAD | tar -x -C "$work/committed" || fail "git archive"

step "clean roots for $arch"
crossRoot
unpackRoot "$tarball" "$work/cross"
nativeRoot
unpackRoot "$tarball" "$work/native"
rootsReady=$(date +%s)

step "cross build by debian/rules in the $buildArch root"
# Without debug information (-g0 after Debian's -g): it changes no instruction, no test reads it,
# and it makes the build half as long again.
if ! inRoot "$work/cross" "cd /build/borvane && DEB_CXXFLAGS_APPEND=-g0 \\
    dpkg-buildpackage -a $arch -B --no-sign -j$jobs" \
    >"$work/build.log" 2>&1; then
    tail -n 80 "$work/build.log" >&2
    fail "the cross build for $arch"
fi
grep -E '^dpkg-deb: building' "$work/build.log" || fail "the cross build made no package"
built=$(date +%s)

step "the build's tests in the $arch root"
# As dh_auto_test runs them, then the skip rule, with the tools of the architecture's userland,
# but for the LayerRule tests: they build probes with the compiler, and the build's dependency
# files name the cross compiler's headers, which this root lacks, so each would rebuild its
# library here under the emulator. What they judge, the build files, is the same on every
# architecture; make test and the package check run them.
inRoot "$work/native" "echo \"userland: \$(dpkg --print-architecture), \$(uname -m)\"
    cd /build/borvane/obj-\$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
    echo 'left out: the LayerRule tests, which build with the files of the cross build'
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$jobs -E '^LayerRule\\.' \\
        --output-junit /build/test-results.xml
    sh /build/borvane/tests/skips/checkSkips.sh /build/test-results.xml" ||
    fail "the tests failed on $arch"
tested=$(date +%s)
# The build's probe of signals beside threads, kept for autopkgtest before the tree is cleaned.
probe=$(echo "$work"/build/borvane/obj-*/tests/install/borvane_signal_thread_probe)
cp "$probe" "$work/signalProbe" || fail "no signal probe in the build: $probe"

step "debian/rules clean leaves the tree as the commit has it"
inRoot "$work/cross" "cd /build/borvane && dpkg-architecture -a$arch -c debian/rules clean" \
    >"$work/clean.log" 2>&1 || { cat "$work/clean.log" >&2; fail "debian/rules clean"; }
diff -r --no-dereference "$work/committed" "$work/build/borvane" ||
    fail "debian/rules clean left the tree other than the commit has it"
echo "the tree is as the commit has it"

step "autopkgtest in a clean $arch testbed"
testbedRoot
package=$(echo "$work"/build/borvane_*_"$arch".deb)
[ -f "$package" ] || fail "no package for $arch in $work/build"
# The testbed's package lists are fetched first (-U): a fresh root holds none. The build's
# signal probe goes along, since the testbed runs under the emulator too: where it finds threads
# lost to signals, the smoke test is skipped, saying so, and autopkgtest ends with 8 (every test
# skipped); that skip alone is taken. Its output goes through a pipe: autopkgtest opens its
# output afresh, which empties a file it is.
testbedProbe=/var/tmp/borvane-signal-probe
status=0
autopkgtest -U --no-built-binaries --copy="$work/signalProbe:$testbedProbe" \
    --env=BORVANE_SIGNAL_PROBE="$testbedProbe" "$package" "$work/build/borvane" -- \
    unshare --arch "$arch" --release "$release" --tarball "$tarball" 2>&1 |
    tee "$work/autopkgtest.log" || status=$?
if [ "$status" -eq 8 ] && grep -Eq '^smoke +SKIP ' "$work/autopkgtest.log" &&
    grep -q '^Skip reason: threads lost to signals under the emulator' "$work/autopkgtest.log"; then
    echo "autopkgtest on $arch: smoke skipped, threads lost to signals under the emulator"
elif [ "$status" -ne 0 ]; then
    fail "autopkgtest on $arch (exit status $status)"
fi
ended=$(date +%s)

echo "$arch: roots $((rootsReady - started)) s, cross build $((built - rootsReady)) s," \
    "tests $((tested - built)) s, clean and autopkgtest $((ended - tested)) s," \
    "in all $((ended - started)) s"
echo "borvane on $arch: built, tested in its own userland, cleaned and tested installed"
