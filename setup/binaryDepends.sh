#!/bin/sh
# binaryDepends.sh CONTROL FIELD: the packages that the binary package's FIELD (Depends,
# Recommends) in the control file CONTROL asks for, one a line, as apt-get install takes them.
# Of an entry with alternatives ("a (>= 1) | b"), the first one installed, or else the first;
# versions and architecture qualifiers are left out, and so are the substitution variables that
# the package build fills in.
set -eu
[ $# -eq 2 ] || { echo "usage: $0 CONTROL FIELD" >&2; exit 2; }
control=$1
field=$2
# The reading below is a pipeline, whose failure sh does not see: a file it cannot read stops it
# here.
[ -r "$control" ] || { echo "$0: cannot read $control" >&2; exit 1; }

installed() {
    dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q '^install ok installed'
}

awk -v field="$field" '
    /^Package:/ { binary = 1 }
    binary && index($0, field ":") == 1 { taking = 1; print substr($0, length(field) + 2); next }
    taking && /^[ \t]/ { print; next }
    { taking = 0 }' "$control" |
    tr ',' '\n' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//' | grep -v -e '^$' -e '^\$' |
    while IFS= read -r entry; do
        chosen=
        # One alternative a line: its name, without version, architecture or qualifier.
        for name in $(echo "$entry" | tr '|' '\n' | sed 's/[[:space:]]*[(\[<].*//; s/:.*//'); do
            [ -n "$chosen" ] || chosen=$name
            if installed "$name"; then
                chosen=$name
                break
            fi
        done
        echo "$chosen"
    done
