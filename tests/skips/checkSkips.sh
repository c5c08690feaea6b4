#!/bin/sh
# Checks a test run's results, as ctest writes them with --output-junit: every test that was
# skipped or disabled must have said why on a line of its own, "Skip reason: " and one of the
# reasons below, which are what a machine that builds the project may legitimately be. Prints
# each skip with its reason and fails when any test was skipped for another reason or for none,
# as when a set-up that every test needs failed and GoogleTest skipped them all.
set -eu
results=${1:?usage: checkSkips.sh RESULTS.xml}
if [ ! -r "$results" ]; then
    echo "checkSkips: no test results in $results" >&2
    exit 1
fi
awk '
BEGIN {
    reasons["running as root"]                      # the test needs an ordinary user
    reasons["not running as root"]                  # the test needs the superuser
    reasons["doubles evaluated in wider registers"] # exact rounding cannot be compared
    reasons["threads lost to signals under the emulator"] # qemu-user for 32-bit x86 only
    unnamed = 0
}
/<testcase / {
    name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
    status = $0; sub(/.* status="/, "", status); sub(/".*/, "", status)
    reason = ""
    output = ""
    next
}
{
    line = $0; sub(/.*<system-out>/, "", line); sub(/<\/system-out>.*/, "", line)
    gsub(/&lt;/, "<", line); gsub(/&gt;/, ">", line); gsub(/&quot;/, "\"", line)
    gsub(/&amp;/, "\\&", line)
    if (line !~ /^[ \t]*<\/?(skipped|failure|testcase)/) output = output "    " line "\n"
    if (line ~ /^Skip reason: /) {
        said = substr(line, 14)
        if (said in reasons) reason = said
    }
}
/<\/testcase>/ && (status == "notrun" || status == "disabled") {
    if (reason == "") {
        printf "%s: skipped without a named reason; its output:\n%s", name, output > "/dev/stderr"
        ++unnamed
    } else {
        print name ": skipped, " reason
    }
}
END {
    if (unnamed > 0) {
        print unnamed " tests skipped without a named reason: the run is incomplete" > "/dev/stderr"
        exit 1
    }
}' "$results"
