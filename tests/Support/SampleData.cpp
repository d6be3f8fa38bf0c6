#include "SampleData.h"

#include "UiTest.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

QDateTime daysFromNow(int days, int hour = 18)
{
    return LocalCalendar::at(UiTest::now().date().addDays(days), QTime(hour, 0));
}

template <typename T>
T* item(ModelContext& context, const char* title, const char* description, std::optional<QDateTime> due)
{
    T* made = context.create<T>(QUuid::createUuid(), QString::fromUtf8(title),
        description ? std::optional(QString::fromUtf8(description)) : std::nullopt);
    made->setTargetDate(due);
    return made;
}

} // namespace

namespace SampleData {

Items fill(ModelContext& context)
{
    Items items;
    items.goals = {
        item<LocalGoal>(
            context, "Run a half marathon", "Three runs a week, long run on Sundays.", daysFromNow(47)),
        item<LocalGoal>(
            context, "Learn Spanish", "Twenty minutes of practice every evening.", daysFromNow(-2)),
        item<LocalGoal>(context, "Read twelve books this year", nullptr, daysFromNow(0, 21)),
        item<LocalGoal>(
            context, "Finish the garden shed", "Roof, door and a coat of paint.", daysFromNow(-40)),
    };
    items.tasks = {
        item<LocalTask>(context, "Renew passport", "Photos are in the drawer.", daysFromNow(1, 10)),
        item<LocalTask>(context, "Call the plumber about the kitchen tap", nullptr, daysFromNow(-1, 9)),
        item<LocalTask>(context, "Send the quarterly report", nullptr, daysFromNow(5)),
        item<LocalTask>(context, "Book summer holiday", nullptr, std::nullopt),
    };
    items.habits = {
        context.create<LocalHabit>(QUuid::createUuid(), QStringLiteral("Meditate"),
            std::optional(QStringLiteral("Ten minutes after waking up.")), HabitType::positive),
        context.create<LocalHabit>(
            QUuid::createUuid(), QStringLiteral("Drink water"), std::nullopt, HabitType::positive),
        context.create<LocalHabit>(
            QUuid::createUuid(), QStringLiteral("Late-night snacks"), std::nullopt, HabitType::negative),
    };
    items.habits[0]->setCurrentStreak(12);
    items.habits[1]->setCurrentStreak(3);
    if (auto saved = context.save(); !saved)
        qFatal("the sample data does not save: %s", qPrintable(saved.error().message));
    return items;
}

Items fillEveryKind(ModelContext& context)
{
    Items items = fill(context);
    items.goals[0]->setPriority(8);
    items.goals[0]->setDifficulty(6);
    items.goals[0]->setStatus(QStringLiteral("in_progress"));
    const char* runs[] = { "Easy 5 km", "Intervals", "Long run 18 km" };
    for (int i = 0; i < 3; ++i) {
        auto* step = context.create<LocalStep>(
            QUuid::createUuid(), items.goals[0]->localId(), QString::fromUtf8(runs[i]), i);
        step->setGoal(items.goals[0]);
        step->setCompleted(i == 0);
    }
    items.goals[1]->setPriority(5);
    items.goals[1]->setDifficulty(3);
    items.goals[3]->setStatus(QStringLiteral("blocked"));
    items.tasks[0]->setPriority(7);
    items.tasks[0]->setStatus(QStringLiteral("in_progress"));
    for (int i = 0; i < 2; ++i) {
        auto* step = context.create<LocalTaskStep>(QUuid::createUuid(), items.tasks[0]->localId(),
            QString::fromUtf8(i ? "Fill in the form" : "Take photos"), i);
        step->setTask(items.tasks[0]);
        step->setCompleted(i == 0);
    }

    LocalGoal* shared = context.create<LocalGoal>(QUuid::createUuid(),
        QStringLiteral("Plan the team offsite"), std::optional(QStringLiteral("Venue, agenda and travel.")));
    shared->setIsShared(true);
    shared->setPartnerRole(QStringLiteral("editor"));
    shared->setPriority(4);
    shared->setTargetDate(daysFromNow(12));
    items.goals.append(shared);

    const QUuid partner = QUuid::createUuid();
    context
        .create<LocalNote>(QUuid::createUuid(),
            QStringLiteral("I booked the venue for the second week, can you check the budget?"),
            shared->localId(), partner, std::optional(QStringLiteral("Mara Lindqvist")), std::nullopt,
            std::nullopt)
        ->setCreatedAt(UiTest::now().addSecs(-3 * 3600));
    context
        .create<LocalTaskNote>(QUuid::createUuid(), QStringLiteral("The photos need a white background."),
            items.tasks[0]->localId(), partner, std::nullopt,
            std::optional(QStringLiteral("jonas@example.org")), std::nullopt)
        ->setCreatedAt(UiTest::now().addDays(-1));

    LocalEvent* launch
        = context.create<LocalEvent>(QUuid::createUuid(), QStringLiteral("Product launch party"),
            std::optional(QStringLiteral("Rooftop, bring the demo laptop.")),
            std::optional(QStringLiteral("https://meet.example.org/launch")), std::nullopt);
    launch->setStartDate(daysFromNow(3, 17));
    launch->setTargetDate(daysFromNow(3, 21));
    LocalEvent* standup = context.create<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Team standup"), std::nullopt, std::nullopt, std::nullopt);
    standup->setStartDate(LocalCalendar::at(UiTest::now().date(), QTime(9, 0)));
    standup->setTargetDate(LocalCalendar::at(UiTest::now().date(), QTime(9, 45)));
    standup->setRepeatsEnabled(true);
    standup->setRepeatsCount(1);
    standup->setRepeatsPer(QStringLiteral("day"));
    items.events = { launch, standup };

    LocalAppointment* dentist
        = context.create<LocalAppointment>(QUuid::createUuid(), QStringLiteral("Dentist check-up"),
            std::nullopt, std::optional(QStringLiteral("Hauptstraße 12")), std::nullopt);
    dentist->setStartDate(daysFromNow(6, 14));
    dentist->setTargetDate(daysFromNow(6, 15));
    LocalAppointment* review = context.create<LocalAppointment>(QUuid::createUuid(),
        QStringLiteral("Design review with Mara"), std::nullopt, std::nullopt, std::nullopt);
    review->setIsShared(true);
    review->setStartDate(daysFromNow(1, 11));
    review->setTargetDate(daysFromNow(1, 12));
    items.appointments = { dentist, review };

    items.reminders = { context.create<LocalReminder>(QUuid::createUuid(), QStringLiteral("Water the plants"),
        daysFromNow(0, 19), std::nullopt, std::nullopt) };

    LocalOdyssey* odyssey = context.create<LocalOdyssey>(QUuid::createUuid(),
        QStringLiteral("Move to Lisbon"), std::optional(QStringLiteral("Flat, school, work permit.")));
    odyssey->setStatus(QStringLiteral("in_progress"));
    odyssey->setDueDate(daysFromNow(90));
    LocalTask* visa = context.create<LocalTask>(
        QUuid::createUuid(), QStringLiteral("Apply for the residence permit"), std::nullopt);
    visa->setOdysseyId(odyssey->localId());
    visa->setTargetDate(daysFromNow(9));
    visa->setPriority(9);
    visa->setDifficulty(8);
    items.odysseys = { odyssey };
    // Everything has reached the server but one task changed since.
    const auto synced = [](const auto& list) {
        for (auto* item : list)
            item->setPending(false);
    };
    synced(items.goals);
    synced(items.tasks);
    synced(items.habits);
    synced(items.events);
    synced(items.appointments);
    synced(items.reminders);
    synced(items.odysseys);
    visa->setPending(false);
    items.tasks[1]->setPending(true);
    if (auto saved = context.save(); !saved)
        qFatal("the sample data does not save: %s", qPrintable(saved.error().message));
    return items;
}

} // namespace SampleData
