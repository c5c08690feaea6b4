#!/usr/bin/env bash
# versionTest.sh VERSION SOURCE DIST: VERSION, the one project() gives, is the version the README
# names and the one that the metainfo's release, the manual page's header and the Debian
# changelog, configured in the build's DIST folder, were made with, all on one release date.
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

readme="$source/README.md"
expectAll "README's version" "version $version" "$(grep -o 'version [0-9][0-9.]*[0-9]' "$readme")"
expectAll "README's package" "borvane_${version}_amd64.deb" \
    "$(grep -o 'borvane_[^_ ]*_amd64\.deb' "$readme")"

release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$dist/borvane.metainfo.xml")
expectAll "metainfo's release" "$version" "$(sed 's/.*version="\([^"]*\)".*/\1/' <<<"$release")"
date=$(sed 's/.*date="\([^"]*\)".*/\1/' <<<"$release")

expectAll "manual page's header" ".TH BORVANE 6 $date \"borvane $version\" \"Games\"" \
    "$(head -n 1 "$dist/borvane.6")"

expectAll "changelog's version" "$version" "$(dpkg-parsechangelog -l "$dist/changelog" -S Version)"
expectAll "changelog's date" "$date" \
    "$(date -u -d "$(dpkg-parsechangelog -l "$dist/changelog" -S Date)" +%F)"

echo "version $version on $date everywhere"
