#!/usr/bin/env bash
# runSupportTest.sh SOURCE: the helpers that start the program say why a run failed, whatever
# the way it failed, instead of ending the test in silence; a signal probe that could not run
# fails the test, and only one that finds threads lost skips it; a picture's lines are worked out
# from its bytes in the file's byte order, whatever the machine's.
set -euo pipefail
source=$(realpath "$1")
. "$source/tests/install/runSupport.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/borvane-runsupport-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Stand-ins for the program: each prints a line and then behaves in its own way.
printf '#!/bin/sh\necho one; echo gone >&2; exit 3\n' >"$work/endsEarly"
printf '#!/bin/sh\necho one; trap "exit 0" TERM; while :; do sleep 0.1; done\n' >"$work/endsOnTerm"
chmod +x "$work"/*

# Each case: the stand-in, the lines awaited, and the last line the run must print.
cases=(
    "endsEarly|2|FAIL: $work/endsEarly in $work printed fewer than 2 lines before it ended"
    "endsOnTerm|1|ended with 0"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r program lines expected <<<"$entry"
    status=0
    # shellcheck disable=SC2016 # expanded by the inner shell
    bash -c 'set -euo pipefail; . "$1/tests/install/runSupport.sh"
             runUntilLines "$2" "$3" "$4" TERM "$3/out" "$3/err"; echo "ended with $programStatus"' \
        run "$source" "$work/$program" "$work" "$lines" >"$work/report" 2>&1 || status=$?
    last=$(tail -n 1 "$work/report")
    if [ "$last" != "$expected" ]; then
        cat "$work/report" >&2
        fail "$program: the run said \"$last\""
    fi
    if [ "$program" = endsEarly ]; then
        grep -qx -- '--- exit status: 3' "$work/report" || fail "endsEarly: no exit status shown"
        grep -qx 'gone' "$work/report" || fail "endsEarly: its standard error not shown"
    fi
done
# Stand-ins for the signal probe, one for each of its answers, and the last line a test that
# asks it must print: it goes on where threads survive, ends skipped (after the probe's skip
# line, with status 0 or the one it asks for) where they are lost, and fails where the probe
# could not find out.
printf '#!/bin/sh\nexit 0\n' >"$work/threadsSurvive"
printf '#!/bin/sh\necho "Skip reason: threads lost to signals under the emulator"\nexit 1\n' \
    >"$work/threadsLost"
printf '#!/bin/sh\necho "no thread could be started" >&2\nexit 2\n' >"$work/couldNotRun"
chmod +x "$work"/*
probeCases=(
    "threadsSurvive||0|went on"
    "threadsSurvive|77|0|went on"
    "threadsLost||0|Skip reason: threads lost to signals under the emulator"
    "threadsLost|77|77|Skip reason: threads lost to signals under the emulator"
    "couldNotRun||1|FAIL: $work/couldNotRun could not find out whether threads survive signals (exit status 2)"
    "couldNotRun|77|1|FAIL: $work/couldNotRun could not find out whether threads survive signals (exit status 2)"
)
for entry in "${probeCases[@]}"; do
    IFS='|' read -r probe skipStatus expectedStatus expected <<<"$entry"
    status=0
    # shellcheck disable=SC2016 # expanded by the inner shell
    BORVANE_SIGNAL_PROBE=$work/$probe bash -c 'set -euo pipefail
        . "$1/tests/install/runSupport.sh"
        skipWhereThreadsAreLostToSignals ${2:+"$2"}; echo "went on"' \
        probe "$source" "$skipStatus" >"$work/report" 2>&1 || status=$?
    last=$(tail -n 1 "$work/report")
    if [ "$status" -ne "$expectedStatus" ] || [ "$last" != "$expected" ]; then
        cat "$work/report" >&2
        fail "probe $probe, skip status ${skipStatus:-none}: status $status, the test said \"$last\""
    fi
done

# A picture whose fields have bytes that differ in every place: read in the wrong byte order,
# the bit count (0x0118, 280) and the pixel offset (0x00010036, 65590) come out other numbers.
writeTinyPicture "$work/picture.bmp"
printf '\x36\x00\x01\x00' | dd of="$work/picture.bmp" bs=1 seek=10 conv=notrunc status=none
printf '\x18\x01' | dd of="$work/picture.bmp" bs=1 seek=28 conv=notrunc status=none
truncate -s 65600 "$work/picture.bmp"
printf 'IHdr.BitCount : 280\nTempNumBytes : 10\n' | diff -u - <(linesFor "$work/picture.bmp") ||
    fail "linesFor read the picture's fields in another byte order"
truncate -s 29 "$work/picture.bmp"
status=0
(linesFor "$work/picture.bmp") >"$work/report" 2>&1 || status=$?
[ "$status" -ne 0 ] && grep -q 'holds fewer than 30 bytes' "$work/report" ||
    fail "linesFor of a cut picture: status $status, $(cat "$work/report")"
echo "run helpers: all checks passed"
