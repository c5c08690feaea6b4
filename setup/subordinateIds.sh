#!/bin/sh
# subordinateIds.sh USER: gives USER, unless it has them, 65536 subordinate user and group ids,
# which the package check's roots map the user to in their user namespace. The range is the
# first one from 100000 up that lies above every range /etc/subuid and /etc/subgid already give,
# so that it is no other user's (Debian gives the first ordinary user 100000-165535).
# subordinateIds.sh --free FILE...: prints that range, first-last, for the given files.
set -eu
count=65536

# The first free range above every range in the files (lines of name:first:count).
freeRange() {
    cat "$@" 2>/dev/null | awk -F: -v count="$count" '
        BEGIN { first = 100000 }
        NF >= 3 && $2 + $3 > first { first = $2 + $3 }
        END { printf "%d-%d\n", first, first + count - 1 }'
}

if [ "${1:-}" = --free ]; then
    shift
    freeRange "$@"
    exit 0
fi
[ $# -eq 1 ] || { echo "usage: $0 USER | --free FILE..." >&2; exit 2; }
user=$1
if grep -q "^$user:" /etc/subuid 2>/dev/null && grep -q "^$user:" /etc/subgid 2>/dev/null; then
    exit 0
fi
range=$(freeRange /etc/subuid /etc/subgid)
echo "Giving $user the subordinate ids $range"
usermod --add-subuids "$range" --add-subgids "$range" "$user"
