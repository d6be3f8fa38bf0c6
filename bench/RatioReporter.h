#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console table, plus each case's real time per iteration, so a binary can
// end its run by printing how a case compares with its baseline.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints "<label>: 1.23x (target: within 2x)", or why there is no ratio
    // (a case that did not run, as when the local backend is not up).
    void printRatio(const std::string& label, const std::string& measured, const std::string& baseline,
        double target) const;

private:
    std::map<std::string, double> m_times;
};
