# shellcheck shell=bash
# The program's main window on the X server, as test_windows_packages.sh sees it through xdotool,
# xwd, ImageMagick and tesseract: found by its title, grabbed, its dimension labels read, and each
# reduced to a signature, so that two grabs can be compared label by label. Sourced; needs
# fail() and POLL_LIMIT.

readonly MAIN_WINDOW_TITLE="Butterfly som inverted V antenne"
readonly CLIENT_SIZE=656x529
# Each label's top-left corner in the client area, and a box that holds any dimension text.
readonly LABELS=("lh1 80 338" "lv 348 262" "lh2 440 394" "l1 151 182" "l2 283 323"
    "lh3 466 279" "l3 507 218")
readonly LABEL_BOX=46x16

# Prints the id of the one shown main window, waiting for it up to POLL_LIMIT seconds.
wait_for_main_window() {
    local ids deadline=$((SECONDS + POLL_LIMIT))
    while ((SECONDS < deadline)); do
        ids=$(xdotool search --onlyvisible --name "^$MAIN_WINDOW_TITLE\$" 2>/dev/null || true)
        if [ -n "$ids" ]; then
            [ "$(wc -l <<<"$ids")" -eq 1 ] || fail "more than one main window is shown: $ids"
            echo "$ids"
            return 0
        fi
        sleep 0.5
    done
    fail "no window \"$MAIN_WINDOW_TITLE\" appeared within $POLL_LIMIT s"
}

# Waits until no main window is shown: a program that has ended on the Windows side may still
# hold its X window for a moment.
wait_for_no_main_window() {
    local deadline=$((SECONDS + POLL_LIMIT))
    while ((SECONDS < deadline)); do
        xdotool search --onlyvisible --name "^$MAIN_WINDOW_TITLE\$" >/dev/null 2>&1 || return 0
        sleep 0.5
    done
    fail "the main window stayed shown $POLL_LIMIT s after its program ended"
}

# grab WINDOW PNG: the window's client area as the X server shows it; fails while the window
# cannot be read. xwd rather than ImageMagick's import, which holds the whole server while it
# reads and was seen to hang it with Wine's windows.
grab() {
    timeout 60 xwd -silent -id "$1" 2>/dev/null | convert xwd:- "$2" 2>/dev/null || return 1
    local size
    size=$(identify -format %wx%h "$2")
    [ "$size" = "$CLIENT_SIZE" ] || fail "the main window's client area is $size, not $CLIENT_SIZE"
}

# label_signatures PNG: one line per label, "NAME CHECKSUM INK", the checksum over the pixels of
# its box and INK 1 when the box holds dark (text) pixels.
label_signatures() {
    local label name x y sum darkest
    for label in "${LABELS[@]}"; do
        read -r name x y <<<"$label"
        sum=$(convert "$1" -crop "$LABEL_BOX+$x+$y" +repage -depth 8 rgb:- | md5sum | cut -c1-32)
        darkest=$(convert "$1" -crop "$LABEL_BOX+$x+$y" +repage -colorspace Gray \
            -format '%[fx:int(255*minima)]' info:)
        echo "$name $sum $((darkest < 90 ? 1 : 0))"
    done
}

# label_texts PNG: one line per label, "NAME TEXT", as tesseract reads its box: the black text on
# the bright-green spot, in grey at full contrast and enlarged (the text is about 8 pixels tall).
label_texts() {
    local label name x y
    for label in "${LABELS[@]}"; do
        read -r name x y <<<"$label"
        echo "$name $(convert "$1" -crop "$LABEL_BOX+$x+$y" +repage -colorspace Gray -normalize \
            -resize 600% -bordercolor white -border 20 png:- |
            tesseract stdin stdout --psm 7 -c tessedit_char_whitelist=0123456789.,m 2>/dev/null)"
    done
}

# expect_texts PNG SIDE FEED: checks that the six side-length labels read SIDE and lv FEED, their
# digits and unit: at this size tesseract misreads or drops a comma. The separator is proven by
# the typing, and by the in-process tests.
expect_texts() {
    local label name expected="" actual
    for label in "${LABELS[@]}"; do
        read -r name _ <<<"$label"
        if [ "$name" = lv ]; then
            expected+="$name $3"$'\n'
        else
            expected+="$name $2"$'\n'
        fi
    done
    actual=$(label_texts "$1" | tr -d ,.)
    expected=$(tr -d ,. <<<"${expected%$'\n'}")
    [ "$actual" = "$expected" ] ||
        fail "the labels read ${actual//$'\n'/, }, not $2 at six places and $3 at lv ($1)"
}

# differing_labels SIGNATURES SIGNATURES: the names of the labels that look different in the two.
differing_labels() {
    awk 'NR == FNR { sum[$1] = $2; next } sum[$1] != $2 { printf "%s ", $1 }' "$1" "$2"
}

# settled_labels WINDOW PNG [BEFORE]: waits until every label shows text, differing from the
# signatures in the file BEFORE when given, and three grabs in a row agree (the program has
# taken every keystroke); leaves the last grab in PNG and prints its signatures.
settled_labels() {
    local window=$1 png=$2 before=${3:-} current="" previous="" agreeing=0
    local deadline=$((SECONDS + POLL_LIMIT))
    while ((SECONDS < deadline)); do
        grab "$window" "$png" || { sleep 0.5; continue; }
        current=$(label_signatures "$png")
        if [ "$current" = "$previous" ]; then
            agreeing=$((agreeing + 1))
        else
            agreeing=0
        fi
        previous=$current
        if ((agreeing >= 2)) && ! grep -q ' 0$' <<<"$current" && { [ -z "$before" ] ||
            [ "$(differing_labels "$before" <(echo "$current") | wc -w)" -eq ${#LABELS[@]} ]; }
        then
            echo "$current"
            return 0
        fi
        sleep 0.5
    done
    echo "$current" >&2
    [ -z "$before" ] || fail "within $POLL_LIMIT s the labels did not all show new text ($png)"
    fail "within $POLL_LIMIT s the labels did not all show text ($png)"
}

# labels_become WINDOW PNG EXPECTED WHAT: waits until the labels look as in the signature file
# EXPECTED; leaves the last grab in PNG.
labels_become() {
    local window=$1 png=$2 expected=$3 differing="all labels" deadline=$((SECONDS + POLL_LIMIT))
    while ((SECONDS < deadline)); do
        grab "$window" "$png" || { sleep 0.5; continue; }
        differing=$(differing_labels <(label_signatures "$png") "$expected")
        [ -z "$differing" ] && return 0
        sleep 0.5
    done
    fail "$4: within $POLL_LIMIT s, $differing still differ ($png)"
}

# wait_for_exit PID WHAT: waits for a program to end and checks that its status is 0.
wait_for_exit() {
    local pid=$1 status=0 deadline=$((SECONDS + POLL_LIMIT))
    while ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null; do
        sleep 0.5
    done
    ! kill -0 "$pid" 2>/dev/null || fail "$2 did not end within $POLL_LIMIT s"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$2 ended with status $status"
}
