#!/usr/bin/env bash
# metainfoTest.sh METAINFO SOURCE: the validation of the metainfo lets through the file as built
# and fails a copy with one more fault of any severity, or no file at all.
set -euo pipefail
metainfo=$(realpath "$1")
source=$(realpath "$2")
. "$source/tests/install/runSupport.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/borvane-metainfo-XXXXXX")
trap 'rm -rf "$work"' EXIT

validateMetainfo "$metainfo"

# Each case: a name, and the sed script that gives the file one fault more. A summary that ends
# with a dot is only a hint, a home page that is no web address an error: both must fail.
cases=(
    'summary-dot|s|</summary>|.</summary>|'
    'homepage-not-web|s|<categories>|<url type="homepage">ftp:/borvane</url><categories>|'
)
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    sed "${entry#*|}" "$metainfo" >"$work/$name.xml"
    ! cmp -s "$metainfo" "$work/$name.xml" || fail "$name: the case changes nothing"
    (validateMetainfo "$work/$name.xml") >"$work/$name.log" 2>&1 &&
        { cat "$work/$name.log" >&2; fail "$name: the fault was let through"; }
    echo "$name: failed as it must: $(tail -n 1 "$work/$name.log")"
done
(validateMetainfo "$work/absent.xml") >"$work/absent.log" 2>&1 &&
    { cat "$work/absent.log" >&2; fail "a missing file was let through"; }
echo "metainfo: all checks passed"
