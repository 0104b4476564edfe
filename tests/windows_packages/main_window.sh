# shellcheck shell=bash
# The program's main window on the X server, as test_windows_packages.sh sees it through the
# end-to-end toolkit's e2e-tool, ImageMagick and tesseract: found by its title, grabbed once the
# screen has settled, its dimension labels compared with an earlier grab's and read. The labels'
# corners and the client size come from the main window's form. Sourced; needs fail(),
# POLL_LIMIT and E2E_TOOL.

readonly MAIN_WINDOW_TITLE="Butterfly som inverted V antenne"
CLIENT_SIZE=$("$E2E_TOOL" client-size u_frmMain)
readonly CLIENT_SIZE
# "NAME X Y WIDTH HEIGHT" a line: each label's top-left corner in the client area, and the box
# beside it that holds any dimension text.
mapfile -t LABELS < <("$E2E_TOOL" label-corners)
readonly LABELS
[ "${#LABELS[@]}" -eq 7 ] || fail "the form names ${#LABELS[@]} dimension labels, not 7"

# Prints the id of the one shown main window, waiting for it up to POLL_LIMIT seconds.
wait_for_main_window() {
    local shown id width height size
    shown=$("$E2E_TOOL" wait-window --timeout "$POLL_LIMIT" "$MAIN_WINDOW_TITLE") ||
        fail "no window \"$MAIN_WINDOW_TITLE\" appeared within $POLL_LIMIT s"
    [ "$(wc -l <<<"$shown")" -eq 1 ] || fail "more than one main window is shown: $shown"
    read -r id _ _ width height <<<"$shown"
    size=${width}x$height
    [ "$size" = "$CLIENT_SIZE" ] || fail "the main window's client area is $size, not $CLIENT_SIZE"
    echo "$id"
}

# Waits until no main window is shown: a program that has ended on the Windows side may still
# hold its X window for a moment.
wait_for_no_main_window() {
    "$E2E_TOOL" wait-window --gone --timeout "$POLL_LIMIT" "$MAIN_WINDOW_TITLE" >/dev/null ||
        fail "the main window stayed shown $POLL_LIMIT s after its program ended"
}

# label_texts PNG: one line per label, "NAME TEXT", as tesseract reads its box: the black text on
# the bright-green spot, in grey at full contrast and enlarged (the text is about 8 pixels tall).
label_texts() {
    local label name x y width height
    for label in "${LABELS[@]}"; do
        read -r name x y width height <<<"$label"
        echo "$name $(convert "$1" -crop "${width}x$height+$x+$y" +repage -colorspace Gray \
            -normalize -resize 600% -bordercolor white -border 20 png:- |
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

# settled_labels WINDOW PNG [BEFORE]: waits until every label shows text, differing from the
# earlier grab BEFORE when given, and they have not changed for a second (the program has taken
# every keystroke); leaves the grab in PNG.
settled_labels() {
    local window=$1 png=$2 before=${3:-} against=()
    [ -z "$before" ] || against=(--differs-from "$before")
    "$E2E_TOOL" settled-grab --timeout "$POLL_LIMIT" --window "$window" --labels --quiet 1000 \
        "${against[@]}" "$png" && return 0
    [ -z "$before" ] || fail "within $POLL_LIMIT s the labels did not all show new text ($png)"
    fail "within $POLL_LIMIT s the labels did not all show text ($png)"
}

# labels_become WINDOW PNG EXPECTED WHAT: waits until the labels look as in the earlier grab
# EXPECTED; leaves the last grab in PNG.
labels_become() {
    "$E2E_TOOL" settled-grab --timeout "$POLL_LIMIT" --window "$1" --same-as "$3" "$2" ||
        fail "$4: within $POLL_LIMIT s, labels still differ ($2)"
}

# wait_for_exit PID WHAT: waits for a program to end and checks that its status is 0.
wait_for_exit() {
    local pid=$1 status=0
    "$E2E_TOOL" wait-end --timeout "$POLL_LIMIT" "$pid" ||
        fail "$2 did not end within $POLL_LIMIT s"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$2 ended with status $status"
}
