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

# skipWhereThreadsAreLostToSignals [STATUS]: ends the test, skipped, with STATUS (0 by default,
# for ctest, which knows a skip by its line), where the probe that BORVANE_SIGNAL_PROBE names
# finds that a signal handler beside another thread loses the thread it ran in: the program,
# whose Qt runs threads, cannot be ended by a signal there. The probe prints the skip line and
# its reason and exits 1 there; it exits 0 where threads survive signals, and 2 where it could
# not find out, which fails the test as any other status does.
skipWhereThreadsAreLostToSignals() {
    local probeStatus=0
    [ -n "${BORVANE_SIGNAL_PROBE:-}" ] || fail "BORVANE_SIGNAL_PROBE names no probe"
    "$BORVANE_SIGNAL_PROBE" || probeStatus=$?
    case $probeStatus in
    0) ;;
    1) exit "${1:-0}" ;;
    *) fail "$BORVANE_SIGNAL_PROBE could not find out whether threads survive signals" \
        "(exit status $probeStatus)" ;;
    esac
}

# readLittleEndian NAME FILE OFFSET COUNT: sets NAME to the unsigned number of COUNT bytes at
# OFFSET of FILE, least significant byte first, as the picture format stores it: od reads wider
# units in the machine's own byte order, so it reads single bytes here.
readLittleEndian() {
    local bytes byte value=0 shift=0 read=0
    bytes=$(od -An -v -tu1 -j"$3" -N"$4" "$2") || fail "od cannot read $2"
    for byte in $bytes; do
        value=$((value | byte << shift))
        shift=$((shift + 8))
        read=$((read + 1))
    done
    [ "$read" -eq "$4" ] || fail "$2 holds fewer than $(($3 + $4)) bytes"
    printf -v "$1" %d "$value"
}

# The two lines the program prints for a picture file that opens, worked out from the file
# itself: the bit count in its header, and its length less the offset of its pixel data.
linesFor() {
    local bits offset size
    readLittleEndian bits "$1" 28 2
    readLittleEndian offset "$1" 10 4
    size=$(stat -c %s "$1") || fail "stat cannot read $1"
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
# offscreen. Sets programOut and programErr to OUT and ERR, programRun to a description of the
# run for messages, and programPid. Both files are emptied first, so that a wait for lines
# neither reads a file that is not there yet nor counts the lines of a run before.
startProgram() {
    programOut=$3 programErr=$4 programRun="$1 in $2"
    : >"$programOut"
    : >"$programErr"
    (cd "$2" && exec env QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$1" \
        >"$programOut" 2>"$programErr") &
    programPid=$!
}

# awaitLines LINES [CHECK...]: waits up to a minute until the started program's output holds
# LINES lines and the command CHECK, if given, succeeds. Fails, showing what the program
# printed, when they do not come or the program ends first; a program left running is killed.
awaitLines() {
    local lines=$1 tries when="within a minute"
    shift
    for ((tries = 0; tries < 600; ++tries)); do
        if [ "$(wc -l <"$programOut")" -ge "$lines" ] && { [ $# -eq 0 ] || "$@"; }; then
            return 0
        fi
        kill -0 "$programPid" 2>/dev/null || { when="before it ended"; break; }
        sleep 0.1
    done
    # The program may have ended by itself, and its exit status is not the verdict: neither
    # may end this script before it says what went wrong.
    local endStatus=0
    kill -KILL "$programPid" 2>/dev/null || true
    wait "$programPid" 2>/dev/null || endStatus=$?
    echo "--- exit status: $endStatus" >&2
    echo "--- standard output:" >&2; cat "$programOut" >&2
    echo "--- standard error:" >&2; cat "$programErr" >&2
    if [ "$(wc -l <"$programOut")" -lt "$lines" ]; then
        fail "$programRun printed fewer than $lines lines $when"
    fi
    # Without a check, enough lines end the wait at once: here they came as the program ended.
    [ $# -gt 0 ] || fail "$programRun ended by itself as it printed its $lines lines"
    fail "$programRun printed its lines, but $* did not succeed $when"
}

# endWith SIGNAL: sends SIGNAL to the started program and waits up to half a minute for it to
# end. Sets programStatus to its exit status. A program that does not end is killed, and fails.
endWith() {
    local signal=$1 tries
    kill "-$signal" "$programPid" 2>/dev/null || fail "$programRun ended before SIG$signal"
    for ((tries = 0; tries < 300; ++tries)); do
        kill -0 "$programPid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$programPid" 2>/dev/null; then
        kill -KILL "$programPid" 2>/dev/null || true
        wait "$programPid" 2>/dev/null || true
        fail "$programRun did not end on SIG$signal"
    fi
    programStatus=0
    wait "$programPid" || programStatus=$?
    if [ "$programStatus" -ne 0 ]; then
        echo "--- standard error:" >&2; cat "$programErr" >&2
    fi
}

# runUntilLines PROGRAM FOLDER LINES SIGNAL OUT ERR: starts PROGRAM in FOLDER, waits until OUT
# holds LINES lines, sends SIGNAL and waits for the program to end. Sets what startProgram and
# endWith set.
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
