#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (!run.error_occurred)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
}

void RatioReporter::printRatio(
    const std::string& label, const std::string& measured, const std::string& baseline, double target) const
{
    const auto ours = m_times.find(measured);
    const auto base = m_times.find(baseline);
    if (ours == m_times.end() || base == m_times.end() || base->second <= 0) {
        std::printf(
            "%s: no ratio, a case did not run (filtered out, or its backend was not up)\n", label.c_str());
        return;
    }
    std::printf("%s: %.2fx (target: within %gx)\n", label.c_str(), ours->second / base->second, target);
}
