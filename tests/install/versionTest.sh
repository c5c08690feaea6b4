#!/usr/bin/env bash
# versionTest.sh VERSION SOURCE DIST: VERSION, the one project() took from the Debian changelog,
# is the one Debian's own tools read there, the one the README names, and the one the metainfo's
# release and the manual page's header, configured in the build's DIST folder, were made with,
# all on the changelog's date.
set -euo pipefail
version=$1
source=$2
dist=$3
. "$source/tests/install/runSupport.sh"

# expectAll WHAT EXPECTED FOUND: FOUND holds at least one line, and every line is EXPECTED.
expectAll() {
    [ -n "$3" ] || fail "$1: not found"
    if grep -vqxF -- "$2" <<<"$3"; then
        fail "$1: expected $2, found $(tr '\n' ' ' <<<"$3")"
    fi
}

changelog="$source/debian/changelog"
expectAll "changelog's version" "$version" "$(dpkg-parsechangelog -l "$changelog" -S Version)"
date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)

readme="$source/README.md"
expectAll "README's version" "version $version" "$(grep -o 'version [0-9][0-9.]*[0-9]' "$readme")"
expectAll "README's package" "borvane_${version}_amd64.deb" \
    "$(grep -o 'borvane_[^_ ]*_amd64\.deb' "$readme")"

release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$dist/borvane.metainfo.xml")
expectAll "metainfo's release" "$version" "$(sed 's/.*version="\([^"]*\)".*/\1/' <<<"$release")"
expectAll "metainfo's date" "$date" "$(sed 's/.*date="\([^"]*\)".*/\1/' <<<"$release")"

expectAll "manual page's header" ".TH BORVANE 6 $date \"borvane $version\" \"Games\"" \
    "$(head -n 1 "$dist/borvane.6")"

echo "version $version on $date everywhere"
