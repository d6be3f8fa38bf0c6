#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentAppRef.h"
#include "Veyrune/Models/LocalAppointmentAttendee.h"
#include "Veyrune/Models/LocalAppointmentCategory.h"
#include "Veyrune/Models/LocalAppointmentNote.h"
#include "Veyrune/Models/LocalAppointmentNotification.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Models/LocalReminderTag.h"
#include "Veyrune/Models/LocalTeam.h"
#include "Veyrune/Models/LocalTeamMember.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/EntityDescription.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// In the app's store a team owns its members, an odyssey its time blocks, an
// appointment its steps, apps and time blocks, a step its own blocks and a habit
// its apps. Deleting the owner deletes those lists, on disk too; a step leaves its
// appointment; records that name an owner by id only stay.
namespace {

const QUuid userId = QUuid::fromString(QStringLiteral("{0a0b0c0d-1e1f-4a2b-9c3d-4e5f6a7b8c9d}"));
const QDateTime start(QDate(2026, 6, 3), QTime(9, 0), Qt::UTC);

LocalTimeBlock* block(ModelContext& c, const QUuid& owner, const char* kind)
{
    return c.create<LocalTimeBlock>(
        QUuid::createUuid(), owner, QString::fromLatin1(kind), start, start.addSecs(1800), 1, 2, start, true);
}

QList<LocalTimeBlock*> blocks(ModelContext& c, const QUuid& owner, const char* kind, int count)
{
    QList<LocalTimeBlock*> made;
    for (int i = 0; i < count; ++i)
        made.append(block(c, owner, kind));
    return made;
}

struct DeleteCase
{
    std::string name;
    // Builds the owner with its lists and the records that name it by id, and
    // returns what the test deletes.
    std::function<PersistentModel*(ModelContext&)> build;
    // Rows of each model once the deletion is saved and the store reopened.
    QMap<QString, int> remaining;
};

void PrintTo(const DeleteCase& c, std::ostream* out)
{
    *out << c.name;
}

PersistentModel* team(ModelContext& c)
{
    auto* team = c.create<LocalTeam>(QUuid::createUuid(), userId, QStringLiteral("Crew"), std::nullopt);
    QList<LocalTeamMember*> members;
    for (int i = 0; i < 4; ++i) {
        members.append(c.create<LocalTeamMember>(QUuid::createUuid(), team->localId(), QUuid::createUuid(),
            QStringLiteral("m%1@b.test").arg(i), QStringLiteral("participant"), QStringLiteral("pending"),
            userId));
    }
    // The last member names the team by id only and falls outside the rule.
    team->setMembers(members.mid(0, 3));
    return team;
}

PersistentModel* odyssey(ModelContext& c)
{
    auto* odyssey = c.create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Coast"), std::nullopt);
    odyssey->setTimeBlocks(blocks(c, odyssey->localId(), "odyssey", 2));
    c.create<LocalOdysseyItem>(
        QUuid::createUuid(), odyssey->localId(), QUuid::createUuid(), QStringLiteral("goal"), 1);
    c.create<LocalOdysseyNote>(QUuid::createUuid(), QStringLiteral("n"), odyssey->localId(), std::nullopt,
        std::nullopt, std::nullopt, std::nullopt);
    return odyssey;
}

LocalAppointment* appointmentWithTwoSteps(ModelContext& c)
{
    auto* appointment = c.create<LocalAppointment>(
        QUuid::createUuid(), QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
    QList<LocalAppointmentStep*> steps;
    for (int order = 1; order <= 2; ++order) {
        auto* step = c.create<LocalAppointmentStep>(
            QUuid::createUuid(), appointment->localId(), QStringLiteral("step"), order);
        step->setTimeBlocks(blocks(c, step->localId(), "appointment_step", 2));
        steps.append(step);
    }
    appointment->setSteps(steps);
    appointment->setAppointmentApps(
        { c.create<LocalAppointmentAppRef>(QUuid::createUuid(), appointment->localId(), userId,
            QStringLiteral("Editor"), QStringLiteral("editor.desktop"), std::nullopt) });
    appointment->setTimeBlocks(blocks(c, appointment->localId(), "appointment", 1));
    const QUuid id = appointment->localId();
    c.create<LocalAppointmentNote>(
        QUuid::createUuid(), QStringLiteral("n"), false, id, NoteAuthor {}, start, start, std::nullopt);
    c.create<LocalAppointmentAttendee>(QUuid::createUuid(), id, std::nullopt, QStringLiteral("Bo"),
        std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    c.create<LocalAppointmentCategory>(id, QUuid::createUuid(), userId, std::nullopt);
    c.create<LocalAppointmentNotification>(
        QUuid::createUuid(), id, userId, true, NotificationTiming::tenMinutes, false);
    return appointment;
}

PersistentModel* habit(ModelContext& c)
{
    auto* habit
        = c.create<LocalHabit>(QUuid::createUuid(), QStringLiteral("Run"), std::nullopt, HabitType::positive);
    QList<LocalHabitApp*> apps;
    for (int i = 0; i < 2; ++i) {
        apps.append(c.create<LocalHabitApp>(QUuid::createUuid(), habit->localId(), QStringLiteral("App"),
            QStringLiteral("app.desktop"), std::nullopt));
    }
    habit->setHabitApps(apps);
    c.create<LocalHabitLog>(QUuid::createUuid(), habit->localId(), userId, start);
    return habit;
}

PersistentModel* reminder(ModelContext& c)
{
    auto* reminder = c.create<LocalReminder>(
        QUuid::createUuid(), QStringLiteral("Call"), start, std::nullopt, std::nullopt);
    c.create<LocalReminderNotification>(
        QUuid::createUuid(), reminder->localId(), userId, true, NotificationTiming::atTime, true);
    c.create<LocalReminderTag>(reminder->localId(), QUuid::createUuid(), std::nullopt);
    return reminder;
}

std::vector<DeleteCase> cases()
{
    return {
        { "teamTakesItsListedMembers", team, { { "LocalTeam", 0 }, { "LocalTeamMember", 1 } } },
        { "odysseyTakesItsBlocks", odyssey,
            { { "LocalOdyssey", 0 }, { "LocalTimeBlock", 0 }, { "LocalOdysseyItem", 1 },
                { "LocalOdysseyNote", 1 } } },
        { "appointmentTakesStepsAppsAndAllBlocks", [](ModelContext& c) { return appointmentWithTwoSteps(c); },
            { { "LocalAppointment", 0 }, { "LocalAppointmentStep", 0 }, { "LocalAppointmentAppRef", 0 },
                { "LocalTimeBlock", 0 }, { "LocalAppointmentNote", 1 }, { "LocalAppointmentAttendee", 1 },
                { "LocalAppointmentCategory", 1 }, { "LocalAppointmentNotification", 1 } } },
        { "stepTakesOnlyItsOwnBlocks",
            [](ModelContext& c) { return appointmentWithTwoSteps(c)->steps().front(); },
            { { "LocalAppointment", 1 }, { "LocalAppointmentStep", 1 }, { "LocalAppointmentAppRef", 1 },
                { "LocalTimeBlock", 3 } } },
        { "habitTakesItsApps", habit,
            { { "LocalHabit", 0 }, { "LocalHabitApp", 0 }, { "LocalHabitLog", 1 } } },
        { "reminderTakesNothing", reminder,
            { { "LocalReminder", 0 }, { "LocalReminderNotification", 1 }, { "LocalReminderTag", 1 } } },
    };
}

class OwnedListsDeleteRules : public testing::TestWithParam<DeleteCase>
{
protected:
    void SetUp() override
    {
        Clock::setNow(start);
        open();
    }
    void TearDown() override { Clock::reset(); }

    void open()
    {
        container.reset();
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        container = std::move(opened).value();
    }

    int count(const QString& model)
    {
        const EntityDescription* entity = container->schema().entity(model);
        if (!entity)
            return -1;
        auto counted = container->mainContext().fetchCount(*entity);
        return counted.ok() ? *counted : -1;
    }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
};

TEST_P(OwnedListsDeleteRules, DeletingTheOwnerDeletesExactlyItsOwnedLists)
{
    ModelContext& c = container->mainContext();
    PersistentModel* doomed = GetParam().build(c);
    ASSERT_TRUE(c.save().ok());
    c.remove(doomed);
    ASSERT_TRUE(c.save().ok());
    open();
    for (auto it = GetParam().remaining.begin(); it != GetParam().remaining.end(); ++it)
        EXPECT_EQ(count(it.key()), it.value()) << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, OwnedListsDeleteRules, testing::ValuesIn(cases()),
    [](const testing::TestParamInfo<DeleteCase>& info) { return info.param.name; });

TEST(AppointmentSteps, ADeletedStepLeavesItsAppointmentWithTheOtherStep)
{
    QTemporaryDir dir;
    auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    ModelContext& c = (*opened)->mainContext();
    LocalAppointment* appointment = appointmentWithTwoSteps(c);
    const QList<LocalAppointmentStep*> steps = appointment->steps();
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps.back()->appointment(), appointment);
    ASSERT_TRUE(c.save().ok());

    c.remove(steps.front());
    ASSERT_TRUE(c.save().ok());
    EXPECT_EQ(appointment->steps(), QList<LocalAppointmentStep*> { steps.back() });
    EXPECT_EQ(appointment->timeBlocks().size(), 1);
    EXPECT_FALSE(appointment->isDeleted());
}

} // namespace
