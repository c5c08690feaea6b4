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

# runUntilLines PROGRAM FOLDER LINES SIGNAL OUT ERR
# Starts PROGRAM offscreen in FOLDER with its standard output and error in the files OUT and
# ERR, waits until OUT holds LINES lines, sends SIGNAL and waits for the program to end.
# Sets `status` to its exit status. Fails when the lines do not come within a minute or the
# program does not end within half a minute of the signal; a program left running is killed.
runUntilLines() {
    local program=$1 folder=$2 lines=$3 signal=$4 out=$5 err=$6 pid tries
    (cd "$folder" && exec env QT_QPA_PLATFORM=offscreen "$program" >"$out" 2>"$err") &
    pid=$!
    for ((tries = 0; tries < 600; ++tries)); do
        [ "$(wc -l <"$out")" -ge "$lines" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ "$(wc -l <"$out")" -lt "$lines" ]; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        echo "--- standard output:" >&2; cat "$out" >&2
        echo "--- standard error:" >&2; cat "$err" >&2
        fail "$program in $folder printed fewer than $lines lines"
    fi
    kill "-$signal" "$pid"
    for ((tries = 0; tries < 300; ++tries)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        wait "$pid" 2>/dev/null
        fail "$program did not end on SIG$signal"
    fi
    status=0
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "--- standard error:" >&2; cat "$err" >&2
    fi
}

# The lines of ERR that the program itself printed (Qt's own warnings are left out).
ownErrorLines() {
    grep '^borvane:' "$1" || true
}
