#!/usr/bin/env bash
# runSupportTest.sh SOURCE: the helpers that start the program say why a run failed, whatever
# the way it failed, instead of ending the test in silence.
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
             runUntilLines "$2" "$3" "$4" TERM "$3/out" "$3/err"; echo "ended with $status"' \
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
echo "run helpers: all checks passed"
