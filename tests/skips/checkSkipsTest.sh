#!/bin/sh
# The skip rule over small test results of each kind: skips with a named reason pass, any other
# skip, a disabled test and missing results fail the run. Every reason that the files after the
# checker (the first argument) give, "Skip reason: " and the reason before a newline in quotes,
# is one the checker accepts.
set -u
checker=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# Each test's results stand on lines of their own, as ctest writes them.
nl='
'

# case_ WHAT WANTED-STATUS TESTCASES: the results of one run holding TESTCASES.
case_() {
    printf '<?xml version="1.0"?>\n<testsuite name="(empty)">\n%s\n</testsuite>\n' "$3" \
        > "$work/results.xml"
    "$checker" "$work/results.xml" > "$work/out" 2>&1
    got=$?
    if [ "$got" -ne "$2" ]; then
        echo "FAILED: $1: wanted $2, got $got; the checker said:"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}

passed='	<testcase name="A.Passes" classname="A.Passes" time="0.1" status="run">
		<system-out>[ RUN      ] A.Passes
[       OK ] A.Passes (0 ms)
</system-out>
	</testcase>'
skip() { # name status output
    printf '\t<testcase name="%s" classname="%s" time="0.1" status="%s">\n' "$1" "$1" "$2"
    printf '\t\t<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>\n'
    printf '\t\t<system-out>%s\n</system-out>\n\t</testcase>' "$3"
}
rootSkip=$(skip B.NeedsAnOrdinaryUser notrun '[ RUN      ] B.NeedsAnOrdinaryUser
tests/image/bmpWriterTest.cpp:470: Skipped
Skip reason: running as root
this process cannot become an ordinary user
[  SKIPPED ] B.NeedsAnOrdinaryUser (0 ms)')
doublesSkip=$(skip Pictures notrun 'Skip reason: doubles evaluated in wider registers
this compiler evaluates doubles in wider registers')
unnamedSkip=$(skip C.Unnamed notrun '[ RUN      ] C.Unnamed
tests/c.cpp:3: Skipped
no network here
[  SKIPPED ] C.Unnamed (0 ms)')
otherReason=$(skip D.OtherReason notrun 'tests/d.cpp:3: Skipped
Skip reason: no network
[  SKIPPED ] D.OtherReason (0 ms)')
reasonInside=$(skip E.ReasonInsideALine notrun 'tests/e.cpp:3: Skipped
not: Skip reason: running as root
[  SKIPPED ] E.ReasonInsideALine (0 ms)')
setUpFailed=$(skip F.AfterAFailedSetUp notrun '[----------] Global test environment set-up.
tests/f.cpp:41: Failure
Expected equality of these values:
  std::count(block.get(), block.get() + bytes, 0)
    Which is: 29
  0
[ RUN      ] F.AfterAFailedSetUp
tests/f.cpp:41: Skipped

[  SKIPPED ] F.AfterAFailedSetUp (0 ms)')
disabled='	<testcase name="G.Disabled" classname="G.Disabled" time="0" status="disabled">
		<skipped message="Disabled"/>
		<system-out></system-out>
	</testcase>'

case_ "a run without skips" 0 "$passed"
case_ "skips for named reasons, said in a test or first in a script's output" 0 \
    "$passed$nl$rootSkip$nl$doublesSkip"
case_ "a skip without a reason" 1 "$passed$nl$unnamedSkip"
case_ "a skip for a reason not on the list" 1 "$otherReason"
case_ "a reason not at the start of its line" 1 "$reasonInside"
case_ "every test skipped after a set-up failed" 1 "$setUpFailed"
case_ "a disabled test" 1 "$disabled"
case_ "one skip without a reason among named ones" 1 "$rootSkip$nl$unnamedSkip$nl$doublesSkip"
"$checker" "$work/none.xml" > /dev/null 2>&1 && {
    echo "FAILED: missing results passed"
    failures=$((failures + 1))
}
# The checker names each skip with its reason.
case_ "a named skip" 0 "$rootSkip"
grep -qx 'B.NeedsAnOrdinaryUser: skipped, running as root' "$work/out" || {
    echo "FAILED: the named skip was not reported with its reason; the checker said:"
    cat "$work/out"
    failures=$((failures + 1))
}
# The reasons the tests say, each as a skip of its own.
for file in "$@"; do
    grep -q '"Skip reason: ' "$file" || {
        echo "FAILED: no reason found in $file"
        failures=$((failures + 1))
    }
done
said=$(sed -n 's/.*"Skip reason: \(.*\)\\n".*/\1/p' "$@")
echo "$said" | while read -r reason; do
    case_ "the header's reason: $reason" 0 "$(skip H.Header notrun "Skip reason: $reason")"
    [ "$failures" -eq 0 ] || exit 1
done || failures=$((failures + 1))
exit "$failures"
