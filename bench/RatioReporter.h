#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console table, plus each case's real time per iteration, so a binary can
// end its run by printing how a case compares with its baseline. Cases run
// with repetitions compare by their fastest and their median repetition:
// the minimum shows what the code costs, the median what a user meets.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints "<label>: 1.23x (target: within 2x)", or with repetitions
    // "<label>: min 1.20x, median 1.23x (target: within 2x)", or why there
    // is no ratio (a case that did not run, as when the local backend is not
    // up). A case is named by its function ("BM_FirstSync") or its full name.
    void printRatio(const std::string& label, const std::string& measured, const std::string& baseline,
        double target) const;

    // Prints "<label>: 1234 ms (target: within 2000 ms)" by the fastest run, or the median's too with
    // repetitions.
    void printTime(const std::string& label, const std::string& measured, double targetMs) const;

private:
    std::map<std::string, std::vector<double>> m_times;
};
