#!/usr/bin/env bash
# optionsTest.sh BUILD SOURCE VERSION: installs the build into a fresh folder and starts the
# installed program as a user's shell or a packaging tool does, with no display at all:
# --help and --version answer on standard output with status 0, VERSION being project()'s,
# and an argument the program does not take is refused in one line with status 2.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
version=$3
. "$source/tests/install/runSupport.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/borvane-options-XXXXXX")
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "cmake --install"; }
program="$work/root/usr/games/borvane"

# runBare ARGUMENT...: runs the installed program with no display and no platform chosen, its
# output in $work/out and $work/err; sets `status`.
runBare() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
        >"$work/out" 2>"$work/err" </dev/null || status=$?
}

# answers WHAT ARGUMENT...: the program answers with status 0 and nothing on standard error.
answers() {
    local what=$1
    shift
    runBare "$@"
    [ "$status" -eq 0 ] || fail "$what: exit status $status: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "$what: standard error: $(cat "$work/err")"
}

answers "--version" --version
printf 'borvane %s\n' "$version" | diff -u - "$work/out" || fail "--version: its line"

# Qt's options, with and without values, are let through before it.
answers "Qt options, then --version" -platform offscreen -reverse --style=Fusion --version
printf 'borvane %s\n' "$version" | diff -u - "$work/out" || fail "Qt options: the version line"

answers "--help" --help
head -n 1 "$work/out" | grep -q '^Usage: borvane ' || fail "--help: $(head -n 1 "$work/out")"
for option in --help --version; do
    grep -q "^ *$option " "$work/out" || fail "--help does not name $option"
done

# refused ARGUMENT...: status 2, nothing on standard output, one line on standard error that
# names the first argument.
refused() {
    runBare "$@"
    [ "$status" -eq 2 ] || fail "$*: exit status $status, expected 2"
    [ ! -s "$work/out" ] || fail "$*: standard output: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$*: standard error: $(cat "$work/err")"
    grep -qF "borvane: " "$work/err" && grep -qF "'$1'" "$work/err" ||
        fail "$*: standard error: $(cat "$work/err")"
}
refused --bogus
refused -x
refused map.bmp
refused -platform

# A version that cannot be written is a failure, not a success.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version \
    >/dev/full 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "--version to a full device: exit status $status, expected 1"
grep -q '^borvane: cannot write' "$work/err" || fail "--version to a full device: $(cat "$work/err")"

echo "options: all checks passed"
