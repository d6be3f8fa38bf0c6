#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// The calendar's debug log says which saved kind made it rebuild, one line a
// kind, so that a rebuild can be followed back to the edit behind it.
namespace {

class CalendarRebuildLog : public testing::Test
{
public:
    void SetUp() override
    {
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
        ASSERT_TRUE(opened.ok());
        container = std::move(opened).value();
        task = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Write"), std::nullopt);
        step = context().create<LocalTaskStep>(
            QUuid::createUuid(), task->localId(), QStringLiteral("Draft"), 0);
        ASSERT_TRUE(context().save().ok());
        state = std::make_unique<CalendarScreenState>(context(), settings);
    }
    void TearDown() override { Log::setSink({}); }

    ModelContext& context() { return container->mainContext(); }

    // The calendar's lines written while `edit` is saved.
    QStringList linesOfSaving(const std::function<void()>& edit)
    {
        QStringList lines;
        Log::setSink([&lines](const QString& line) {
            if (line.startsWith(u"[CalendarMainView]"))
                lines.append(line);
        });
        edit();
        EXPECT_TRUE(context().save().ok());
        Log::setSink({});
        return lines;
    }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    UserDefaults settings { dir.filePath(QStringLiteral("settings.json")) };
    LocalTask* task = nullptr;
    LocalTaskStep* step = nullptr;
    std::unique_ptr<CalendarScreenState> state;
};

TEST_F(CalendarRebuildLog, NamesEachSavedKindOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(CalendarRebuildLog&)> edit;
        QStringList expected;
    };
    const Case cases[] = {
        { "a goal",
            [](CalendarRebuildLog& t) {
                t.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run"), std::nullopt);
            },
            { QStringLiteral("[CalendarMainView] Goals updated, recomputing events") } },
        { "a task and one of its steps together",
            [](CalendarRebuildLog& t) {
                t.task->setTitle(QStringLiteral("Write more"));
                t.context().create<LocalTaskStep>(
                    QUuid::createUuid(), t.task->localId(), QStringLiteral("Outline"), 0);
            },
            { QStringLiteral("[CalendarMainView] Task steps count changed, recomputing events"),
                QStringLiteral("[CalendarMainView] Tasks updated, recomputing events"),
                QStringLiteral("[CalendarMainView] Task steps updated, recomputing events") } },
        { "a step renamed, which keeps the number of steps",
            [](CalendarRebuildLog& t) { t.step->setTitle(QStringLiteral("Second draft")); },
            { QStringLiteral("[CalendarMainView] Task steps updated, recomputing events") } },
        { "a step removed", [](CalendarRebuildLog& t) { t.context().remove(t.step); },
            { QStringLiteral("[CalendarMainView] Task steps count changed, recomputing events"),
                QStringLiteral("[CalendarMainView] Task steps updated, recomputing events") } },
        { "a habit, which rebuilds without a line",
            [](CalendarRebuildLog& t) {
                t.context().create<LocalHabit>(
                    QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
            },
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linesOfSaving([&] { c.edit(*this); }), c.expected);
    }
}

} // namespace
