#!/usr/bin/env bash
# Checks of scripts/failed-setups over ctest logs in the shape ctest writes.
#   FailedSetupsScriptTest.sh REPO CASE
set -euo pipefail
repo="$1"
case_name="$2"

fail() { echo "FAIL: $*" >&2; exit 1; }

# One test's block of a LastTest.log: its name, then gtest's output lines.
test_block() {
    local name="$1"
    shift
    printf '1/3 Testing: %s\n1/3 Test: %s\nOutput:\n' "$name" "$name"
    printf '%s\n' "$@"
    printf '<end of output>\n"%s" end time: Jan 02 00:59 UTC\n' "$name"
}

skipped_on_purpose() {
    test_block "Attendees.ComeBack/removed" \
        "[ RUN      ] Attendees.ComeBack/removed" \
        "[  SKIPPED ] Attendees.ComeBack/removed (0 ms)" \
        "[  PASSED  ] 0 tests." \
        "[  SKIPPED ] 1 test, listed below:"
}

passed() {
    test_block "Notes.Post" "[ RUN      ] Notes.Post" "[       OK ] Notes.Post (3 ms)" "[  PASSED  ] 1 test."
}

setup_failed() {
    test_block "$1" \
        "[ RUN      ] $1" \
        "[  SKIPPED ] $1 (0 ms)" \
        "[  SKIPPED ] 1 test, listed below:" \
        " 0 FAILED TESTS" \
        "[  FAILED  ] ${1%%.*}: SetUpTestSuite or TearDownTestSuite" \
        " 1 FAILED TEST SUITE"
}

run_on() {
    local log status
    log="$(mktemp)"
    cat >"$log"
    set +e
    "$repo/scripts/failed-setups" "$log" 2>"$log.err"
    status=$?
    set -e
    cat "$log.err"
    rm -f "$log" "$log.err"
    return $status
}

passes_and_skips_on_purpose() {
    { passed; skipped_on_purpose; } | run_on >/dev/null || fail "a run with passes and on-purpose skips failed"
}

names_each_test_whose_suite_failed_its_set_up() {
    local out
    if out="$({ passed; setup_failed FairShare.Proxy; skipped_on_purpose; setup_failed Schema.Logins; } | run_on)"; then
        fail "a suite that failed its set-up passed"
    fi
    grep -qx "    FairShare.Proxy" <<<"$out" || fail "FairShare.Proxy not named: $out"
    grep -qx "    Schema.Logins" <<<"$out" || fail "Schema.Logins not named: $out"
    ! grep -q "Attendees\|Notes" <<<"$out" || fail "a test whose suite set up named: $out"
}

"$case_name"
echo "PASS: $case_name"
