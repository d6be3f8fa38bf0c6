#pragma once

// Runs a test binary's tests on the Qt platform already chosen in the
// environment (QT_QPA_PLATFORM): the local time zone is pinned to one with
// daylight-saving changes, so date tests give the same answers on every
// machine and a UTC-only mistake shows, and the standard paths point at a
// throw-away runtime folder.
int runTests(int argc, char** argv);
