# Helpers for the tests that start the program as a user does: sourced, not run.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Sets pictureNames to the program's pictures in the order it reads them, as the build hands
# them over in BORVANE_PICTURES, and pictureLines to the number of lines they print, two each.
readPictureNames() {
    read -ra pictureNames <<<"${BORVANE_PICTURES:-}"
    [ "${#pictureNames[@]}" -gt 0 ] || fail "BORVANE_PICTURES names no picture"
    pictureLines=$((2 * ${#pictureNames[@]}))
}

# Ends the test, skipped, where the probe that BORVANE_SIGNAL_PROBE names finds that a signal
# handler beside another thread loses the thread it ran in: the program, whose Qt runs threads,
# cannot be ended by a signal there. The probe prints the skip line and its reason.
skipWhereThreadsAreLostToSignals() {
    local status=0
    [ -n "${BORVANE_SIGNAL_PROBE:-}" ] || fail "BORVANE_SIGNAL_PROBE names no probe"
    "$BORVANE_SIGNAL_PROBE" || status=$?
    case $status in
    0) ;;
    1) exit 0 ;;
    *) fail "$BORVANE_SIGNAL_PROBE ended with status $status" ;;
    esac
}

# The two lines the program prints for a picture file that opens, worked out from the file
# itself: the bit count in its header, and its length less the offset of its pixel data.
linesFor() {
    local bits offset size
    bits=$(od -An -tu2 -j28 -N2 "$1" | tr -d ' ')
    offset=$(od -An -tu4 -j10 -N4 "$1" | tr -d ' ')
    size=$(stat -c %s "$1")
    printf 'IHdr.BitCount : %d\nTempNumBytes : %d\n' "$bits" "$((size - offset))"
}

# A 1 by 1 picture of 24 bits: the header, then one pixel padded to four bytes. Its two lines
# (24 and 4) are those of no installed picture, so they show where a picture was read from.
writeTinyPicture() {
    printf 'BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00' >"$1"
    printf '\x28\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x18\x00' >>"$1"
    printf '\x00\x00\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' >>"$1"
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x40\x80\xc0\x00' >>"$1"
}

# startProgram PROGRAM FOLDER OUT ERR: starts PROGRAM in FOLDER, in the background, with its
# standard output and error in the files OUT and ERR, drawing where QT_QPA_PLATFORM says, or
# offscreen. Sets `pid`. Both files are emptied first, so that a wait for lines neither reads a
# file that is not there yet nor counts the lines of a run before.
startProgram() {
    local program=$1 folder=$2
    out=$3 err=$4 started="$1 in $2"
    : >"$out"
    : >"$err"
    (cd "$folder" && exec env QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$program" \
        >"$out" 2>"$err") &
    pid=$!
}

# awaitLines LINES [CHECK...]: waits up to a minute until the started program's output holds
# LINES lines and the command CHECK, if given, succeeds. Fails, showing what the program
# printed, when they do not come or the program ends first; a program left running is killed.
awaitLines() {
    local lines=$1 tries when="within a minute"
    shift
    for ((tries = 0; tries < 600; ++tries)); do
        if [ "$(wc -l <"$out")" -ge "$lines" ] && { [ $# -eq 0 ] || "$@"; }; then
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || { when="before it ended"; break; }
        sleep 0.1
    done
    # The program may have ended by itself, and its exit status is not the verdict: neither
    # may end this script before it says what went wrong.
    local status=0
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || status=$?
    echo "--- exit status: $status" >&2
    echo "--- standard output:" >&2; cat "$out" >&2
    echo "--- standard error:" >&2; cat "$err" >&2
    if [ "$(wc -l <"$out")" -lt "$lines" ]; then
        fail "$started printed fewer than $lines lines $when"
    fi
    fail "$started printed its lines, but $* did not succeed $when"
}

# endWith SIGNAL: sends SIGNAL to the started program and waits up to half a minute for it to
# end; sets `status` to its exit status. A program that does not end is killed, and fails.
endWith() {
    local signal=$1 tries
    kill "-$signal" "$pid" 2>/dev/null || fail "$started ended before SIG$signal"
    for ((tries = 0; tries < 300; ++tries)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        fail "$started did not end on SIG$signal"
    fi
    status=0
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "--- standard error:" >&2; cat "$err" >&2
    fi
}

# runUntilLines PROGRAM FOLDER LINES SIGNAL OUT ERR: starts PROGRAM in FOLDER, waits until OUT
# holds LINES lines, sends SIGNAL and waits for the program to end; sets `status`.
runUntilLines() {
    startProgram "$1" "$2" "$5" "$6"
    awaitLines "$3"
    endWith "$4"
}

# The lines of ERR that the program itself printed (Qt's own warnings are left out).
ownErrorLines() {
    grep '^borvane:' "$1" || true
}

# The only issues the metainfo's validator may raise, each true of this project and left so on
# purpose: it has no home page, and none is made up; its id lies under the reserved .invalid
# domain, for it owns no domain; and it names no developer, its maintainer being a placeholder.
acceptedMetainfoTags=(url-homepage-missing cid-maybe-not-rdns developer-info-missing)

# validateMetainfo FILE: appstreamcli's pedantic validation of FILE raises no issue outside
# acceptedMetainfoTags. A validator that counts one of those as a warning fails the file by its
# own rule; that verdict is overruled only when every issue it names is an accepted one.
validateMetainfo() {
    local report status=0 tags tag
    # Its plain report, one issue a line ("I: ID:LINE: TAG HINT"), is the same from 0.16 to 1.2,
    # where its YAML is not; untranslated, so that the verdict's line can be found.
    report=$(LC_ALL=C.UTF-8 appstreamcli validate --no-net --pedantic "$1" 2>&1) || status=$?
    if ! grep -Eq 'Validation (was successful|failed)' <<<"$report"; then
        echo "$report" >&2
        fail "appstreamcli validate $1 gave no verdict (exit status $status)"
    fi
    tags=$(sed -nE 's/^[EWIP]: [^ ]+: ([^ ]+).*/\1/p' <<<"$report")
    for tag in $tags; do
        if [[ " ${acceptedMetainfoTags[*]} " != *" $tag "* ]]; then
            echo "$report" >&2
            fail "$1: the validator raises $tag"
        fi
    done
    if [ "$status" -ne 0 ] && [ -z "$tags" ]; then
        echo "$report" >&2
        fail "appstreamcli validate $1 failed (exit status $status) and named no issue"
    fi
    echo "$1: validated${tags:+, raising only the accepted $(echo $tags)}"
}
