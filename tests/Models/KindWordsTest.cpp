#include "Veyrune/Models/ItemKindWords.h"
#include "Veyrune/Models/TimeBlockOwner.h"

#include <gtest/gtest.h>

#include <optional>

// The texts items name their kind by, and the one parse of each into a kind.

namespace {

using Owner = TimeBlockOwner::Kind;

TEST(KindWordsTest, AKindsWordIsItsTitleInLowerCaseExactly)
{
    const std::pair<const char16_t*, std::optional<ItemKind>> cases[] {
        { u"goal", ItemKind::goal },
        { u"task", ItemKind::task },
        { u"habit", ItemKind::habit },
        { u"event", ItemKind::event },
        { u"appointment", ItemKind::appointment },
        { u"odyssey", ItemKind::odyssey },
        { u"reminder", ItemKind::reminder },
        { u"Task", std::nullopt },
        { u"TASK", std::nullopt },
        { u"task ", std::nullopt },
        { u"tasks", std::nullopt },
        { u"task step", std::nullopt },
        { u"", std::nullopt },
    };
    for (const auto& [word, kind] : cases)
        EXPECT_EQ(ItemKindWords::kindOf(QStringView(word)), kind) << QString::fromUtf16(word).toStdString();
}

TEST(KindWordsTest, AColoursEntityTypeNamesItsKindInAnyLetterCase)
{
    const std::pair<const char*, std::optional<ItemKind>> cases[] {
        { "goal", ItemKind::goal },
        { "Task", ItemKind::task },
        { "HABIT", ItemKind::habit },
        { "Event", ItemKind::event },
        { "appointment", ItemKind::appointment },
        { "Odyssey", ItemKind::odyssey },
        { "Reminder", ItemKind::reminder },
        { "goal_step", std::nullopt },
        { "goals", std::nullopt },
        { " goal", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(ItemKindWords::kindInAnyCase(QString::fromLatin1(type)), kind) << type;
}

TEST(KindWordsTest, ABlocksEntityTypeNamesItsOwnerInAnyLetterCase)
{
    const std::pair<const char*, std::optional<Owner>> cases[] {
        { "goal", Owner::goal },
        { "GOAL", Owner::goal },
        { "Task", Owner::task },
        { "odyssey", Owner::odyssey },
        { "Appointment_Step", Owner::appointmentStep },
        { "event_step", Owner::eventStep },
        { "tASK_sTEP", Owner::taskStep },
        // Habits and reminders have no blocks, odysseys no steps.
        { "habit", std::nullopt },
        { "reminder", std::nullopt },
        { "odyssey_step", std::nullopt },
        { "goal step", std::nullopt },
        { "goalStep", std::nullopt },
        { " goal", std::nullopt },
        { "goals", std::nullopt },
        { "_step", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [type, owner] : cases)
        EXPECT_EQ(TimeBlockOwner::kindOf(QString::fromLatin1(type)), owner) << type;
    // A letter outside ASCII folds as in Qt's case-insensitive compare: the Kelvin sign is a k.
    EXPECT_EQ(TimeBlockOwner::kindOf(QStringLiteral("tas\u212A")), Owner::task);
}

TEST(KindWordsTest, EveryOwnerKindIsStoredUnderItsOwnLowerCaseType)
{
    EXPECT_EQ(TimeBlockOwner::entityType(Owner::goal), QStringLiteral("goal"));
    EXPECT_EQ(TimeBlockOwner::entityType(Owner::appointmentStep), QStringLiteral("appointment_step"));
    for (int kind = int(Owner::goal); kind <= int(Owner::appointmentStep); ++kind) {
        const QString type = TimeBlockOwner::entityType(Owner(kind));
        SCOPED_TRACE(type.toStdString());
        EXPECT_FALSE(type.isEmpty());
        EXPECT_EQ(type, type.toLower());
        EXPECT_EQ(TimeBlockOwner::kindOf(type), Owner(kind));
    }
}

// Each owner kind's model names that kind back, so that code holding a model
// finds its blocks without a text.
static_assert(TimeBlockOwner::kindOfModel<LocalGoal> == Owner::goal);
static_assert(TimeBlockOwner::kindOfModel<LocalTask> == Owner::task);
static_assert(TimeBlockOwner::kindOfModel<LocalEvent> == Owner::event);
static_assert(TimeBlockOwner::kindOfModel<LocalAppointment> == Owner::appointment);
static_assert(TimeBlockOwner::kindOfModel<LocalOdyssey> == Owner::odyssey);
static_assert(TimeBlockOwner::kindOfModel<LocalStep> == Owner::goalStep);
static_assert(TimeBlockOwner::kindOfModel<LocalTaskStep> == Owner::taskStep);
static_assert(TimeBlockOwner::kindOfModel<LocalEventStep> == Owner::eventStep);
static_assert(TimeBlockOwner::kindOfModel<LocalAppointmentStep> == Owner::appointmentStep);

} // namespace
