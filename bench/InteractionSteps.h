#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

// The steps of the interaction benchmark, as a person takes them in one run's
// process of the real program, and what each one measures.
namespace InteractionSteps {

// A step that gives no answer within this ends its run's process.
inline constexpr int StepLimitSeconds = 60;
inline const double NoAnswer = std::numeric_limits<double>::infinity();

// What the lines aim at: the time to an answer, a scrolling frame's median, or the longest frame.
enum class Aim { answer, scrollFrame, lateFrame };

struct Figures
{
    double ms = 0;
    double longestFrameMs = 0;
    double peakMiB = 0;
    double residentMiB = 0;
    // The objects the store's context holds after the step.
    qsizetype objects = 0;
};

class Person;

struct Step
{
    const char* name;
    Aim aim;
    std::function<Figures(Person&)> take;
};

const std::vector<Step>& steps();

// The steps `--steps` names (every one when it names none).
std::vector<bool> chosenSteps(const QString& words);

// The first chosen step from `from` on; past the last when none is.
std::size_t nextChosen(const std::vector<bool>& chosen, std::size_t from);

// In the run's process: the start, then the chosen steps from `first` on, each
// step's figures printed as it ends; the process ends with the last.
int runSteps(const QString& storePath, std::size_t first, const std::vector<bool>& chosen,
    const QElapsedTimer& sinceMain);

} // namespace InteractionSteps
