#!/usr/bin/env bash
# needsTest.sh SOURCE: setup/binaryDepends.sh reads a binary package's Depends as apt-get
# install must be given them: one package a line, with no version, architecture qualifier or
# substitution variable, and of alternatives the first installed one, or else the first.
set -euo pipefail
source=$(realpath "$1")
. "$source/tests/install/runSupport.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/borvane-needs-XXXXXX")
trap 'rm -rf "$work"' EXIT

# dpkg is installed wherever this runs; the names "absent-*" are packages nowhere.
cat >"$work/control" <<'CONTROL'
Source: example
Build-Depends: debhelper-compat (= 13), build-only (>= 2)

Package: example
Architecture: any
Depends: versioned (>= 1.2),
         absent-first | dpkg (>= 1.0),
         absent-one | absent-other,
         ${misc:Depends}, qualified:any,
         ${shlibs:Depends}
Recommends: recommended
Description: an example
 with one line more
CONTROL

check() {
    local field=$1 expected=$2 got
    got=$("$source/setup/binaryDepends.sh" "$work/control" "$field" | tr '\n' ' ')
    [ "$got" = "$expected" ] || fail "$field: '$got', expected '$expected'"
}
check Depends "versioned dpkg absent-one qualified "
check Recommends "recommended "
echo "needs: all checks passed"
