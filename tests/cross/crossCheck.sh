#!/usr/bin/env bash
# crossCheck.sh [--root-only] ARCH SOURCE: the whole test suite of SOURCE's working tree
# cross-built for the Debian architecture ARCH and run under qemu-user, in a clean Debian root
# (12, or 13 for riscv64, which Debian 12 does not build) that holds the cross compiler and the
# build dependencies of ARCH (multiarch). Installing those on this machine itself could clash
# with its own updated packages; a root of their own does not.
# - The root's tarball is made once by mmdebstrap and kept in PACKAGE_ROOTS; a missing one is
#   made anew. The build dependencies come from debian/control (apt-get build-dep -a ARCH), and
#   the tarball's name holds a digest of its Build-Depends, so that a change to them makes a new
#   root.
# - ARCH's programs are handed to qemu-user by binfmt_misc, registered here where it is missing,
#   and CMake is given the emulator too, so that every program the build and the tests start
#   runs under it, whether CMake or the kernel starts it.
# - Each step's time is printed, and ctest's summary with the skips and their reasons; a skip
#   for a reason the skip rule does not name fails the check, as in every other test run.
# --root-only makes the root's tarball, where it is missing, and stops: making it waits on the
# network, and another check's build can use the processors meanwhile.
set -euo pipefail
rootOnly=false
if [ "${1:-}" = --root-only ]; then
    rootOnly=true
    shift
fi
arch=${1:-}
source=$(realpath "${2:-.}")
here=$(dirname "$(realpath "$0")")
. "$here/../install/runSupport.sh"
roots=${PACKAGE_ROOTS:-$HOME/.cache/borvane}
jobs=${JOBS:-$(nproc)}
step() { echo "=== $(date -u +%T) $*"; }

# qemu's name for each release architecture's processor, and the oldest supported release that
# builds the architecture: riscv64 became a release architecture with Debian 13.
release=bookworm
case $arch in
    amd64) fail "amd64 is this machine's own architecture: make test runs it" ;;
    arm64) cpu=aarch64 ;;
    armel | armhf) cpu=arm ;;
    i386) cpu=i386 ;;
    ppc64el) cpu=ppc64le ;;
    riscv64) cpu=riscv64 release=trixie ;;
    s390x) cpu=s390x ;;
    *) fail "unknown architecture $arch: arm64, armel, armhf, i386, ppc64el, riscv64 or s390x" ;;
esac
emulator=/usr/bin/qemu-$cpu-static
[ -x "$emulator" ] || fail "no $emulator: qemu-user-static is not installed"

# Registers qemu-CPU with binfmt_misc unless an entry of that name is there already (the
# registration is the whole machine's, and another run may have made it). qemu-user-static
# ships an entry for every processor but 32-bit x86, whose programs this machine's own kernel
# may run; where it does not, the entry is written here. The F flag opens the emulator now, so
# that it runs inside the root too.
registerEmulator() {
    local binfmt=/proc/sys/fs/binfmt_misc entry
    mountpoint -q "$binfmt" || mount -t binfmt_misc binfmt_misc "$binfmt" ||
        fail "binfmt_misc cannot be mounted"
    [ -e "$binfmt/qemu-$cpu" ] && return
    if [ -f "/usr/lib/binfmt.d/qemu-$cpu.conf" ]; then
        entry=$(cat "/usr/lib/binfmt.d/qemu-$cpu.conf")
    elif [ "$cpu" = i386 ]; then
        # An ELF file of 32 bits, little-endian, a program or a shared object, for the 386.
        entry=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
        entry+=':\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
        entry+=":$emulator:F"
    else
        fail "qemu-user-static has no binfmt_misc entry for $cpu"
    fi
    # Another run may register the same entry between the look and the write.
    echo "$entry" >"$binfmt/register" 2>/dev/null || [ -e "$binfmt/qemu-$cpu" ] ||
        fail "binfmt_misc refused the entry for $cpu"
}

# The tarball of a root of the release with the cross compiler for ARCH and ARCH's build
# dependencies, made once and kept. Only the release's main suite is used: a suite of updates that
# reaches one architecture before another would leave the two halves of multiarch at different
# versions, which cannot be installed together. Made into a temporary name first, so that a
# failed run leaves no half a root.
rootTarball() {
    local digest tarball
    digest=$(awk '/^Build-Depends/ { on = 1; print; next } on && /^[ \t]/ { print; next } { on = 0 }' \
        "$source/debian/control" | sha256sum | cut -c1-16)
    tarball="$roots/$release-cross-$arch-$digest.tar"
    if [ ! -s "$tarball" ]; then
        mkdir -p "$roots"
        # Roots made for other build dependencies are of no more use.
        rm -f "$roots/$release-cross-$arch-"*.tar "$roots/$release-cross-$arch-"*.tar.new
        mmdebstrap --quiet --variant=buildd --architectures="$(dpkg --print-architecture),$arch" \
            --include="crossbuild-essential-$arch" --skip=output/mknod --format=tar \
            --customize-hook='mkdir -p "$1/tmp/borvane/debian"' \
            --customize-hook="copy-in $source/debian/control /tmp/borvane/debian" \
            --customize-hook="chroot \"\$1\" apt-get build-dep -y -qq --no-install-recommends \
                -a $arch /tmp/borvane" \
            --customize-hook='rm -rf "$1/tmp/borvane"' \
            "$release" "$tarball.new" "deb http://deb.debian.org/debian $release main" >&2 ||
            fail "mmdebstrap for $arch"
        mv "$tarball.new" "$tarball"
    fi
    echo "$tarball"
}

started=$(date +%s)
if $rootOnly; then
    step "clean root for $arch"
    rootTarball
    echo "$arch: root $(($(date +%s) - started)) s"
    exit 0
fi
step "binfmt_misc entry for $cpu"
registerEmulator
cat "/proc/sys/fs/binfmt_misc/qemu-$cpu"

step "clean root for $arch"
tarball=$(rootTarball)
rootMade=$(date +%s)

work=$(mktemp -d "${TMPDIR:-/tmp}/borvane-cross-$arch-XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
mkdir "$root"
tar -x -C "$root" -f "$tarball"
# The working tree as make test sees it: tracked files and new ones, without what git ignores.
mkdir "$root/borvane"
git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && tar -c --null -T - --ignore-failed-read) | tar -x -C "$root/borvane"
# The emulator, a static program, is mounted into the root below, for CMake to start.
touch "$root$emulator"

# The build and the tests, run in the root with an environment of their own: the caller's
# (TMPDIR, compiler flags) names this machine's folders and tools, not the root's. CMake starts
# the build's own tools (the seed corpus, the icons), the test programs and the drawing tool
# through the emulator it is given; the test scripts start the program, which the kernel hands
# to the emulator. The build type is make test's, without the debug information, which no test
# reads and which only makes the build longer.
cat >"$root/crossBuild.sh" <<EOF
set -eu
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
cd /borvane
triplet=\$(dpkg-architecture -a$arch -qDEB_HOST_GNU_TYPE 2>/dev/null)
processor=\$(dpkg-architecture -a$arch -qDEB_HOST_GNU_CPU 2>/dev/null)
echo "=== \$(date -u +%T) configure for $arch (\$triplet)"
cmake -S . -B build-$arch -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \\
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \\
    -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=\$processor \\
    -DCMAKE_CXX_COMPILER=\$triplet-g++ \\
    -DPKG_CONFIG_EXECUTABLE=/usr/bin/\$triplet-pkg-config \\
    -DCMAKE_CROSSCOMPILING_EMULATOR=$emulator >/borvane/configure.log ||
    { cat /borvane/configure.log; exit 1; }
echo "=== \$(date -u +%T) build"
cmake --build build-$arch -j $jobs >/borvane/build.log 2>&1 ||
    { tail -n 60 /borvane/build.log; exit 1; }
echo "=== \$(date -u +%T) tests under $emulator"
ctest --test-dir build-$arch --output-on-failure -j $jobs --output-junit test-results.xml
sh tests/skips/checkSkips.sh build-$arch/test-results.xml
EOF
step "build and tests in the root"
built=$(date +%s)
status=0
unshare --mount --pid --fork --kill-child sh -c '
    root=$1 emulator=$2
    mount --bind "$emulator" "$root$emulator"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/tmp"
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb \
        sh /crossBuild.sh' crossRoot "$root" "$emulator" || status=$?
ended=$(date +%s)
echo "$arch: root $((rootMade - started)) s, unpacking it $((built - rootMade)) s," \
    "build and tests $((ended - built)) s, in all $((ended - started)) s"
[ "$status" -eq 0 ] || fail "the suite failed for $arch"
echo "borvane on $arch: every test passed under qemu-$cpu"
