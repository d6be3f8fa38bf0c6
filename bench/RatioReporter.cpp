#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>

namespace {

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.run_type != Run::RT_Iteration)
            continue;
        m_times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
        if (run.run_name.function_name != run.benchmark_name())
            m_times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    }
}

void RatioReporter::printRatio(
    const std::string& label, const std::string& measured, const std::string& baseline, double target) const
{
    const auto ours = m_times.find(measured);
    const auto base = m_times.find(baseline);
    if (ours == m_times.end() || base == m_times.end() || ours->second.empty() || base->second.empty()) {
        std::printf(
            "%s: no ratio, a case did not run (filtered out, or its backend was not up)\n", label.c_str());
        return;
    }
    const double fastest = *std::min_element(ours->second.begin(), ours->second.end())
        / *std::min_element(base->second.begin(), base->second.end());
    if (ours->second.size() < 2 || base->second.size() < 2) {
        std::printf("%s: %.2fx (target: within %gx)\n", label.c_str(), fastest, target);
        return;
    }
    std::printf("%s: min %.2fx, median %.2fx over %zu runs (target: within %gx)\n", label.c_str(), fastest,
        median(ours->second) / median(base->second), ours->second.size(), target);
}

void RatioReporter::printTime(const std::string& label, const std::string& measured, double targetMs) const
{
    const auto times = m_times.find(measured);
    if (times == m_times.end() || times->second.empty()) {
        std::printf("%s: no time, the case did not run\n", label.c_str());
        return;
    }
    const double fastest = *std::min_element(times->second.begin(), times->second.end());
    if (times->second.size() == 1) {
        std::printf("%s: %.0f ms (target: within %.0f ms)\n", label.c_str(), fastest, targetMs);
        return;
    }
    std::printf("%s: min %.0f ms, median %.0f ms over %zu runs (target: within %.0f ms)\n", label.c_str(),
        fastest, median(times->second), times->second.size(), targetMs);
}
