#!/usr/bin/env bash
# subordinateIdsTest.sh SOURCE: the subordinate ids the package check gives its user are a
# range no user holds yet, in either file, whatever order the files list their ranges in.
set -euo pipefail
source=$(realpath "$1")
. "$source/tests/install/runSupport.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/borvane-subids-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Each case: a name, the subuid file's lines, the subgid file's lines, the range expected.
cases=(
    'none|||100000-165535'
    'first user, as Debian gives it|user:100000:65536|user:100000:65536|165536-231071'
    'a higher range listed first|late:300000:65536\nuser:100000:65536|user:100000:65536|365536-431071'
    'the group ids reach higher|user:100000:65536|user:100000:65536\nother:500000:10|500010-565545'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name subuid subgid expected <<<"$entry"
    printf "${subuid:+$subuid\n}" >"$work/subuid"
    printf "${subgid:+$subgid\n}" >"$work/subgid"
    got=$("$source/setup/subordinateIds.sh" --free "$work/subuid" "$work/subgid")
    [ "$got" = "$expected" ] || fail "$name: $got, expected $expected"
done
echo "subordinate ids: all checks passed"
