#!/usr/bin/env bash
# Checks of the top-level ./run script that need no build or backend.
#   RunScriptTest.sh REPO CASE
set -euo pipefail
repo="$1"
case_name="$2"

fail() { echo "FAIL: $*" >&2; exit 1; }

builds_only_the_program() {
    local line
    line="$(cd "$repo" && env -u DISPLAY -u WAYLAND_DISPLAY ./run --dry-run | grep '^\[run\] would build targets:')" \
        || fail "no build line in the dry run"
    [ "$line" = "[run] would build targets: veyrune veyrune-gateway" ] || fail "unexpected build line: $line"
    (cd "$repo" && ./run --help | grep -q -- '--dry-run') || fail "--help does not describe the dry run"
}

# Ctrl+C on a run without a display stops the program and the virtual display.
interrupt_stops_the_virtual_display() {
    local work pid display xvfb_pid status
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' RETURN
    # A background job of a script starts with Ctrl+C ignored; a terminal's
    # foreground run does not, so give it back its default.
    env --default-signal=INT "$repo/scripts/with-virtual-display" sh -c "echo \"\$DISPLAY\" >'$work/display'; exec sleep 60" &
    pid=$!
    for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "the command never ran on a virtual display"
    display="$(cat "$work/display")"
    xvfb_pid="$(pgrep -P "$pid" -x Xvfb)" || fail "no X server behind $display"

    kill -INT "$pid"
    set +e
    wait "$pid"
    status=$?
    set -e
    [ "$status" -eq 130 ] || fail "interrupted run exited with $status, not 130"
    for _ in $(seq 1 50); do kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$xvfb_pid" 2>/dev/null || fail "the virtual display outlived the run"
    ! pgrep -f "exec sleep 60" >/dev/null || fail "the program outlived the run"
}

passes_on_the_exit_status() {
    local status
    set +e
    "$repo/scripts/with-virtual-display" sh -c 'test -n "$DISPLAY" && exit 3'
    status=$?
    set -e
    [ "$status" -eq 3 ] || fail "the program's exit status 3 came back as $status"
}

"$case_name"
echo "PASS: $case_name"
