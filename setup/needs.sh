#!/bin/sh
# needs.sh run|test|PACKAGE...: installs with apt-get, without Recommends, what is missing for
#   run      building the program and running it: debian/control's Build-Depends but those the
#            tests alone need (the nocheck profile), and the binary package's Depends and
#            Recommends;
#   test     building and testing: all of debian/control's Build-Depends;
#   PACKAGE  the named packages, the tools of one check.
# debian/control is the one list of what building and running need; this reads it, so that the
# package and the project's own commands cannot drift apart.
set -eu
cd "$(dirname "$0")/.."

updated=false
aptGet() {
    if ! $updated; then
        apt-get update -qq
        updated=true
    fi
    DEBIAN_FRONTEND=noninteractive apt-get "$@" -y -qq --no-install-recommends
}

# The named packages that are not installed.
missing() {
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed' ||
            echo "$package"
    done
}

installPackages() {
    # shellcheck disable=SC2046 # one package a word
    set -- $(missing "$@")
    [ $# -eq 0 ] && return
    echo "Installing: $*"
    aptGet install "$@"
}

# The build dependencies, with the build profiles given (none, or nocheck); build-essential
# comes with them. dpkg-checkbuilddeps, once there, says whether anything is missing.
installBuildDepends() {
    if command -v dpkg-checkbuilddeps >/dev/null && dpkg-checkbuilddeps "$@" 2>/dev/null; then
        return
    fi
    echo "Installing the build dependencies of debian/control${1:+ ($*)}"
    aptGet build-dep "$@" ./
}

case "${1:-}" in
run)
    installBuildDepends -P nocheck
    # Read first, so that a failure to read them stops here.
    depends=$(setup/binaryDepends.sh debian/control Depends)
    recommends=$(setup/binaryDepends.sh debian/control Recommends)
    # shellcheck disable=SC2086 # one package a word
    installPackages $depends $recommends
    ;;
test)
    installBuildDepends
    ;;
'')
    echo "usage: $0 run|test|PACKAGE..." >&2
    exit 2
    ;;
*)
    installPackages "$@"
    ;;
esac
