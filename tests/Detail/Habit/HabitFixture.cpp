#include "HabitFixture.h"

#include "Support/UiTest.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalHabitCategory.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitTag.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

QDateTime day(int offset, int hour = 0)
{
    return LocalCalendar::at(UiTest::now().date().addDays(offset), QTime(hour, 0));
}

} // namespace

namespace HabitFixture {

LocalHabit* bare(ModelContext& context, const QString& title)
{
    return context.create<LocalHabit>(QUuid::createUuid(), title, std::nullopt, HabitType::positive);
}

LocalHabitLog* done(ModelContext& context, const LocalHabit& habit, const QUuid& userId, int daysAgo,
    std::optional<qint64> value)
{
    auto* log = context.create<LocalHabitLog>(QUuid::createUuid(), habit.localId(), userId, day(-daysAgo, 8));
    log->setCompleted(true);
    log->setCompletedAt(day(-daysAgo, 8));
    log->setValue(value);
    log->setMoodRating(4);
    return log;
}

LocalHabit* full(ModelContext& context, const QUuid& userId)
{
    auto* habit = context.create<LocalHabit>(QUuid::createUuid(), QStringLiteral("Read before bed"),
        QStringLiteral("Twenty pages of a paper book, phone in the other room."), HabitType::positive);
    habit->setTargetValue(3);
    habit->setTargetUnit(QStringLiteral("times"));
    habit->setTargetPer(QStringLiteral("week"));
    habit->setIncrementEnabled(true);
    habit->setIncrementValue(5);
    habit->setIncrementUnit(QStringLiteral("percent"));
    habit->setIncrementPer(QStringLiteral("month"));
    habit->setDurationValue(30);
    habit->setDurationUnit(QStringLiteral("minutes"));
    habit->setPriority(6);
    habit->setDifficulty(3);
    habit->setStartDate(day(-21, 21));
    habit->setStartedAt(day(-21, 21));
    habit->setTimeOfDayType(QStringLiteral("evening"));
    habit->setShortcutName(QStringLiteral("Reading light"));
    habit->setShortcutEnabled(true);
    habit->setTotalSlips(1);

    auto* growth = context.create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Growth"), QStringLiteral("#34C759"), std::nullopt);
    context.create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Health"), QStringLiteral("#FF3B30"), std::nullopt);
    context.create<LocalHabitCategory>(habit->localId(), growth->localId(), day(-21));
    for (const char* name : { "reading", "evening" }) {
        auto* tag = context.create<LocalTag>(
            QUuid::createUuid(), QString::fromLatin1(name), std::nullopt, std::nullopt, std::nullopt);
        context.create<LocalHabitTag>(habit->localId(), tag->localId(), day(-21));
    }
    for (const int daysAgo : { 1, 2, 4, 7, 8, 10, 14, 15, 16 })
        done(context, *habit, userId, daysAgo, daysAgo == 4 ? std::optional<qint64>(2) : std::nullopt);
    LocalHabitLog* missed = done(context, *habit, userId, 5);
    missed->setCompleted(false);
    missed->setSlipped(true);
    missed->setCompletedAt(std::nullopt);

    auto* app = context.create<LocalHabitApp>(QUuid::createUuid(), habit->localId(), QStringLiteral("Books"),
        QStringLiteral("/usr/share/applications/org.gnome.Books.desktop"),
        QStringLiteral("org.gnome.Books.desktop"));
    habit->setHabitApps({ app });
    if (auto saved = context.save(); !saved)
        qFatal("the habit fixture does not save: %s", qPrintable(saved.error().message));
    return habit;
}

} // namespace HabitFixture
