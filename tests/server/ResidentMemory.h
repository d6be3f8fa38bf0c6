#pragma once

#include <QtGlobal>

// This process's resident memory now and at its highest, in KiB, from its
// /proc status: the tests that run a gateway of their own measure it so.
struct ResidentMemory
{
    qint64 now = 0;
    qint64 peak = 0;

    static ResidentMemory ofThisProcess();
    // Counts the peak from now on (Linux keeps the highest mark since the
    // last reset); false where the kernel does not offer that.
    static bool resetPeak();
};
