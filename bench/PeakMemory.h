#pragma once

// The process's resident memory at its highest, for the benchmarks that print it.
namespace PeakMemory {

// The resident set's peak since the last reset, in MiB (0 where the kernel does not say).
double residentMiB();
// The resident set now, in MiB (0 where the kernel does not say).
double currentMiB();
// The peak starts again from what the process holds now, freed memory given back first.
void reset();

} // namespace PeakMemory
