// What a person with years of items does after the start, timed as they meet
// it: the real program over a store of goals, tasks and events (5:3:2) shaped
// as after years of use (see MixedStore), on the "All" dashboard, offline, its
// window on the display the environment names (run under
// scripts/with-virtual-display for X; with no display, offscreen). Each step is
// made as the window's controls make it (the sort menu, the view list, the
// category filter, the calendar's picker and arrows, Quick Create's button, the
// scroll bar's thumb, the wheel) and timed from the input to its answer: the
// window painted, nothing left for the event loop or the thread pool, and no
// later turn of the loop that works longer than a frame. With each, the
// longest frame the window missed while it ran, the process's peak resident
// memory during the step and what it holds after. A sync pull of 10,000
// changes is the goal domain's apply of 10,000 pulled goals edited on another
// device, in the window's event loop as a sync runs it. The steps go in one
// process per run, three runs per store (the median of each step, not the
// best), over 100,000 and 1,000,000 items (`--items N` for one store of N);
// a step that gives no answer within a minute ends its run's process, and the
// run goes on from the next step in a new one. Given `--baseline <another
// build of this benchmark>`, that build runs first over the same stores (or
// over those in `--baseline-stores <folder>`: a build of another schema needs
// its own), for figures before and after side by side; `--stores <folder>`
// keeps the stores for another run; `--steps <words>` (separated by commas) takes
// only the steps whose names hold one of them (`--steps calendar,month,year`), and
// `--help` lists the steps.
#include "InteractionSteps.h"
#include "MixedStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

using namespace InteractionSteps;

namespace {

constexpr int Runs = 3;
constexpr double AnswerAimMs = 100;
constexpr double ScrollFrameAimMs = 8;
constexpr double LateFrameAimMs = 100;
constexpr double MemoryAimMiB = 300;

struct Run
{
    double startMs = 0;
    double startPeakMiB = 0;
    std::map<std::size_t, Figures> steps;
};

// One run: a process from the first step, and after a step that gave no answer another
// from the step after it.
Run runOnce(const QString& program, const QString& storePath, const QString& words)
{
    Run run;
    const std::vector<bool> chosen = chosenSteps(words);
    std::size_t from = nextChosen(chosen, 0);
    while (from < steps().size()) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, { QStringLiteral("--run"), storePath, QString::number(from), words });
        child.waitForFinished(-1);
        const QStringList lines
            = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        std::size_t next = from;
        for (const QString& line : lines) {
            if (!line.startsWith(QLatin1String("figures ")))
                continue;
            const QStringList parts = line.mid(8).split(u' ');
            if (parts.value(0) == u"start" && parts.size() == 3) {
                if (from == 0) {
                    run.startMs = parts[1].toDouble();
                    run.startPeakMiB = parts[2].toDouble();
                }
                continue;
            }
            // A build from before the objects were counted prints five fields.
            if (parts.size() < 5)
                continue;
            const std::size_t step = parts[0].toULongLong();
            run.steps[step] = { parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble(),
                parts[4].toDouble(), parts.value(5).toLongLong() };
            next = step + 1;
        }
        if (next == from) {
            std::printf("The run's process over %s ended before step %zu (%s)\n", qPrintable(storePath), from,
                steps()[from].name);
            std::fflush(stdout);
            return run;
        }
        from = nextChosen(chosen, next);
    }
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return NoAnswer;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

QString milliseconds(double ms)
{
    if (std::isinf(ms))
        return QStringLiteral("no answer within %1 s").arg(StepLimitSeconds);
    return ms < 10 ? QStringLiteral("%1 ms").arg(ms, 0, 'f', 2) : QStringLiteral("%1 ms").arg(ms, 0, 'f', 0);
}

void report(const char* build, const QString& items, const std::vector<Run>& runs, const QString& words)
{
    const std::vector<bool> chosen = chosenSteps(words);
    std::vector<double> starts;
    std::vector<double> startPeaks;
    for (const Run& run : runs) {
        starts.push_back(run.startMs);
        startPeaks.push_back(run.startPeakMiB);
    }
    std::printf("Interaction, %s, %s items: the start %s, peak %.0f MiB (StartBench measures it)\n", build,
        qPrintable(items), qPrintable(milliseconds(median(starts))), median(startPeaks));
    for (std::size_t step = nextChosen(chosen, 0); step < steps().size();
         step = nextChosen(chosen, step + 1)) {
        std::vector<double> ms, frames, peaks, after, objects;
        for (const Run& run : runs) {
            const auto found = run.steps.find(step);
            const Figures figures
                = found == run.steps.end() ? Figures { NoAnswer, NoAnswer, 0, 0 } : found->second;
            ms.push_back(figures.ms);
            frames.push_back(figures.longestFrameMs);
            peaks.push_back(figures.peakMiB);
            after.push_back(figures.residentMiB);
            objects.push_back(double(figures.objects));
        }
        const Step& taken = steps()[step];
        QString what;
        switch (taken.aim) {
        case Aim::answer:
            what = QStringLiteral("%1 to its answer (target: within %2 ms), the longest frame %3")
                       .arg(milliseconds(median(ms)))
                       .arg(AnswerAimMs)
                       .arg(milliseconds(median(frames)));
            break;
        case Aim::scrollFrame:
            what = QStringLiteral("median frame %1 (target: within %2 ms), the longest %3")
                       .arg(milliseconds(median(ms)))
                       .arg(ScrollFrameAimMs)
                       .arg(milliseconds(median(frames)));
            break;
        case Aim::lateFrame:
            what = QStringLiteral("%1 to its answer, the longest frame %2 (target: within %3 ms)")
                       .arg(milliseconds(median(ms)))
                       .arg(milliseconds(median(frames)))
                       .arg(LateFrameAimMs);
            break;
        }
        std::printf("Interaction, %s, %s items, %s: %s; peak %.0f MiB, %.0f MiB after (target: within %.0f "
                    "MiB), %.0f objects in the store's context after\n",
            build, qPrintable(items), taken.name, qPrintable(what), median(peaks), median(after),
            MemoryAimMiB, median(objects));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == u"--run")
        return runSteps(
            arguments.value(2), arguments.value(3).toULongLong(), chosenSteps(arguments.value(4)), sinceMain);
    if (arguments.contains(QStringLiteral("--help"))) {
        std::printf("InteractionBench [--items N] [--steps word,word] [--stores folder] [--baseline program "
                    "[--baseline-stores folder]]\nThe steps:\n");
        for (const Step& step : steps())
            std::printf("  %s\n", step.name);
        return 0;
    }

    const auto option = [&arguments](const char* name) {
        const qsizetype at = arguments.indexOf(QLatin1String(name));
        return at > 0 ? arguments.value(at + 1) : QString();
    };
    QTemporaryDir temporary;
    const QString folder = option("--stores").isEmpty() ? temporary.path() : option("--stores");
    QDir().mkpath(folder);
    const QString baseline = option("--baseline");
    const QString baselineFolder
        = option("--baseline-stores").isEmpty() ? folder : option("--baseline-stores");
    QDir().mkpath(baselineFolder);
    std::vector<int> sizes { 100'000, 1'000'000 };
    if (const QString items = option("--items"); !items.isEmpty()) {
        if (items.toInt() <= 0)
            qFatal("--items takes a count of items");
        sizes = { items.toInt() };
    }
    const QString words = option("--steps");
    const auto measure = [&sizes, &words](const char* build, const QString& program, const QString& folder) {
        for (const int size : sizes) {
            const QString store = folder + QStringLiteral("/interaction-%1.store").arg(size);
            MixedStore::makeItemStore(store, size);
            // Not measured: a build's first start over a store another version wrote migrates it.
            QProcess first;
            first.start(program, { QStringLiteral("--run"), store, QString::number(steps().size()) });
            first.waitForFinished(-1);
            std::vector<Run> runs;
            for (int run = 0; run < Runs; ++run)
                runs.push_back(runOnce(program, store, words));
            report(build, QLocale(QLocale::English).toString(size), runs, words);
        }
    };
    if (!baseline.isEmpty())
        measure("baseline", baseline, baselineFolder);
    measure("this build", QCoreApplication::applicationFilePath(), folder);
    return 0;
}
