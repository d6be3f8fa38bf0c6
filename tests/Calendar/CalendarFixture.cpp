#include "CalendarFixture.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTimeZone>

namespace CalendarFixture {

namespace {

QDateTime at(int day, int hour, int minute = 0)
{
    return LocalCalendar::at(QDate(2026, 3, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
}

template <typename T>
T* dated(T* item, const QDateTime& start, const QDateTime& end)
{
    item->setStartDate(start);
    item->setTargetDate(end);
    return item;
}

} // namespace

Items fill(ModelContext& context)
{
    Items items;
    items.review
        = dated(context.create<LocalTask>(QUuid::createUuid(), QStringLiteral("Design review"), std::nullopt),
            at(2, 10), at(2, 11, 30));
    dated(context.create<LocalAppointment>(
              QUuid::createUuid(), QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt),
        at(2, 10, 30), at(2, 11, 15));
    items.lunch = dated(context.create<LocalEvent>(QUuid::createUuid(), QStringLiteral("Team lunch"),
                            std::nullopt, std::nullopt, std::nullopt),
        at(2, 12, 30), at(2, 13, 30));
    auto* chapter
        = dated(context.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Write chapter"), std::nullopt),
            at(3, 9), at(3, 12));
    chapter->setIsAutoScheduled(true);
    dated(context.create<LocalTask>(QUuid::createUuid(), QStringLiteral("Conference"), std::nullopt),
        at(4, 9), at(6, 15));
    context.create<LocalReminder>(
        QUuid::createUuid(), QStringLiteral("Call the bank"), at(2, 15), std::nullopt, std::nullopt);
    auto* book = context.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Book"), std::nullopt);
    auto* outline
        = context.create<LocalStep>(QUuid::createUuid(), book->localId(), QStringLiteral("Outline"), 0);
    outline->setDueDate(at(4, 17));
    book->setSteps({ outline });
    auto* walk = context.create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Walk"), std::nullopt, HabitType::positive);
    walk->setStartDate(at(1, 18));
    walk->setTargetValue(1);
    walk->setTargetPer(QStringLiteral("day"));
    walk->setDurationValue(30);
    walk->setDurationUnit(QStringLiteral("minutes"));
    (void)context.save();
    return items;
}

} // namespace CalendarFixture
