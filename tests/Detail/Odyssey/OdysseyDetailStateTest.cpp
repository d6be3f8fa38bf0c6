#include "OdysseyFixture.h"

#include "Notes/State/NoteThreadFixture.h"

#include "Support/RunToEnd.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Odyssey/State/MemberCard.h"
#include "Veyrune/Detail/Odyssey/State/OdysseyDetailState.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Notes/State/NoteThreadState.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include <QCoro/QCoroTimer>

#include <chrono>

// The odyssey screen's rules without widgets: who is a member and in which
// order, the unread count, the status in the odyssey's words, the cards'
// partners and rows, and deletion.

namespace {

class OdysseyState : public UiTest
{
protected:
    OdysseyState()
    {
        ui.signInOffline(user);
        odyssey = OdysseyFixture::bare(ui.context());
        saveUntouched();
    }

    OdysseyDetailState& open(MemberPartners::Fetch fetch = OdysseyFixture::memberPartners())
    {
        state = std::make_unique<OdysseyDetailState>(
            ui.env(), odyssey->localId(), OdysseyFixture::partners(), std::move(fetch));
        return *state;
    }

    // Everything saved as synced a minute ago, so a test sees what an action stamps.
    void saveUntouched()
    {
        untouch<LocalOdyssey>();
        untouch<LocalGoal>();
        untouch<LocalTask>();
        untouch<LocalEvent>();
        untouch<LocalAppointment>();
        untouch<LocalHabit>();
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
    }

    template <typename M>
    void untouch()
    {
        for (M* item : StoreRows::fetchAll<M>(ui.context())) {
            item->setPending(false);
            item->setUpdatedAt(now().addSecs(-60));
        }
    }

    QStringList titles() const
    {
        QStringList shown;
        for (const OdysseyMember& member : state->members())
            shown.append(member.title());
        return shown;
    }

    const QUuid user = QUuid::createUuid();
    LocalOdyssey* odyssey;
    std::unique_ptr<OdysseyDetailState> state;
};

TEST_F(OdysseyState, MembersAreTheOdysseysLiveItems)
{
    ModelContext& store = ui.context();
    LocalOdyssey* other = OdysseyFixture::bare(store, QStringLiteral("Other"));
    OdysseyFixture::goal(store, *odyssey, QStringLiteral("goal"));
    OdysseyFixture::goal(store, *odyssey, QStringLiteral("deleted goal"))->setDeletedAt(now());
    OdysseyFixture::task(store, *odyssey, QStringLiteral("deleted task"))->setDeletedAt(now());
    OdysseyFixture::event(store, *odyssey, QStringLiteral("deleted event"))->setDeletedAt(now());
    OdysseyFixture::appointment(store, *odyssey, QStringLiteral("deleted appointment"))->setDeletedAt(now());
    OdysseyFixture::habit(store, *odyssey, QStringLiteral("deleted habit"))->setDeletedAt(now());
    OdysseyFixture::appointment(store, *odyssey, QStringLiteral("cancelled"))
        ->setLifecycleStatus(QStringLiteral("cancelled"));
    OdysseyFixture::appointment(store, *odyssey, QStringLiteral("CANCELLED"))
        ->setLifecycleStatus(QStringLiteral("CANCELLED"));
    OdysseyFixture::appointment(store, *odyssey, QStringLiteral("no lifecycle"));
    OdysseyFixture::task(store, *other, QStringLiteral("another odyssey's"));
    OdysseyFixture::habit(store, *odyssey, QStringLiteral("habit"));
    OdysseyFixture::event(store, *odyssey, QStringLiteral("event"));
    saveUntouched();
    open();
    EXPECT_EQ(titles(), (QStringList { "goal", "event", "CANCELLED", "no lifecycle", "habit" }))
        << "kind by kind; only \"cancelled\" exactly is not a member";
}

TEST_F(OdysseyState, AnOdysseyOfHabitsAloneIsNotEmpty)
{
    OdysseyFixture::habit(ui.context(), *odyssey, QStringLiteral("Walk"));
    saveUntouched();
    EXPECT_EQ(open().members().size(), 1);
}

struct OrderCase
{
    const char* name;
    GoalSortMode mode;
    std::function<void(ModelContext&, const LocalOdyssey&)> make;
    QStringList expected;
};

class MemberOrder : public OdysseyState, public testing::WithParamInterface<OrderCase>
{ };

QDateTime inDays(int days)
{
    return UiTest::now().addDays(days);
}

const OrderCase orderCases[] {
    { "ManualNoneCountsAsZero", GoalSortMode::manual,
        [](ModelContext& c, const LocalOdyssey& o) {
            OdysseyFixture::task(c, o, QStringLiteral("three"), 3);
            OdysseyFixture::task(c, o, QStringLiteral("none"));
            OdysseyFixture::task(c, o, QStringLiteral("one"), 1);
            OdysseyFixture::task(c, o, QStringLiteral("minus one"), -1);
        },
        { "minus one", "none", "one", "three" } },
    { "ManualTiesKeepKindOrder", GoalSortMode::manual,
        [](ModelContext& c, const LocalOdyssey& o) {
            OdysseyFixture::habit(c, o, QStringLiteral("habit"), 2);
            OdysseyFixture::goal(c, o, QStringLiteral("goal"), 2);
        },
        { "goal", "habit" } },
    { "AlphabeticalIgnoresCaseAndKeepsTies", GoalSortMode::alphabetical,
        [](ModelContext& c, const LocalOdyssey& o) {
            OdysseyFixture::goal(c, o, QStringLiteral("apple"));
            OdysseyFixture::task(c, o, QStringLiteral("Banana"));
            OdysseyFixture::task(c, o, QStringLiteral("Apple"));
            OdysseyFixture::task(c, o, QStringLiteral("x2"));
            OdysseyFixture::task(c, o, QStringLiteral("x10"));
            OdysseyFixture::habit(c, o, QString());
        },
        { "", "apple", "Apple", "Banana", "x10", "x2" } },
    { "PriorityHighestFirstNoneIsZero", GoalSortMode::priority,
        [](ModelContext& c, const LocalOdyssey& o) {
            OdysseyFixture::task(c, o, QStringLiteral("ten"))->setPriority(10);
            OdysseyFixture::task(c, o, QStringLiteral("none"));
            OdysseyFixture::task(c, o, QStringLiteral("zero"))->setPriority(0);
            OdysseyFixture::task(c, o, QStringLiteral("five"))->setPriority(5);
        },
        { "ten", "five", "none", "zero" } },
    { "DueDateUndatedLastHabitsByStartEventsByEnd", GoalSortMode::dueDate,
        [](ModelContext& c, const LocalOdyssey& o) {
            OdysseyFixture::goal(c, o, QStringLiteral("undated goal"));
            OdysseyFixture::task(c, o, QStringLiteral("task in 3"))->setTargetDate(inDays(3));
            LocalEvent* event = OdysseyFixture::event(c, o, QStringLiteral("event ends in 5"));
            event->setStartDate(inDays(-10));
            event->setTargetDate(inDays(5));
            OdysseyFixture::habit(c, o, QStringLiteral("habit starts in 1"))->setStartDate(inDays(1));
            OdysseyFixture::habit(c, o, QStringLiteral("undated habit"));
        },
        { "habit starts in 1", "task in 3", "event ends in 5", "undated goal", "undated habit" } },
};

TEST_P(MemberOrder, Sorts)
{
    GetParam().make(ui.context(), *odyssey);
    saveUntouched();
    open().setSortMode(GetParam().mode);
    EXPECT_EQ(titles(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MemberOrder, testing::ValuesIn(orderCases), [](const auto& info) { return info.param.name; });

TEST_F(OdysseyState, ChoosingAnOrderWritesNothing)
{
    OdysseyFixture::task(ui.context(), *odyssey, QStringLiteral("b"), 2)->setPriority(1);
    OdysseyFixture::task(ui.context(), *odyssey, QStringLiteral("a"), 1)->setPriority(9);
    saveUntouched();
    open();
    state->setSortMode(GoalSortMode::alphabetical);
    state->setSortMode(GoalSortMode::priority);
    state->setSortMode(GoalSortMode::manual);
    Ui::settle();
    EXPECT_EQ(titles(), (QStringList { "a", "b" }));
    for (const LocalTask* task : StoreRows::fetchAll<LocalTask>(ui.context()))
        EXPECT_FALSE(task->pending()) << task->title().toStdString();
    EXPECT_FALSE(odyssey->pending());
}

TEST_F(OdysseyState, UnreadCountsOthersNotesNotReadSinceTheyChanged)
{
    const QUuid someone = QUuid::createUuid();
    const auto note = [&](std::optional<QUuid> author, std::optional<QDateTime> seen, int changedAgo) {
        auto* made = ui.context().create<LocalOdysseyNote>(QUuid::createUuid(), QStringLiteral("note"),
            odyssey->localId(), author, std::nullopt, std::nullopt, std::nullopt);
        made->setLastSeenAt(seen);
        made->setUpdatedAt(now().addSecs(-changedAgo));
        return made;
    };
    note(user, std::nullopt, 10); // own
    note(std::nullopt, std::nullopt, 10); // no author
    note(someone, now().addSecs(-10), 10); // seen at its change
    note(someone, now().addSecs(-20), 10); // changed since seen
    note(someone, std::nullopt, 10); // never seen
    note(someone, std::nullopt, 10)->setDeletedAt(now()); // deleted
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_EQ(open().unreadNoteCount(), 2);
}

TEST_F(OdysseyState, StatusInTheOdysseysWordsStampsEachTimeOnce)
{
    OdysseyDetailState& state = open();
    EXPECT_EQ(state.status().selected(), QStringLiteral("not_started")) << "none reads as not started";
    state.status().select(QStringLiteral("completed"));
    EXPECT_EQ(odyssey->status(), QStringLiteral("completed"));
    ASSERT_TRUE(odyssey->completedAt());
    EXPECT_FALSE(odyssey->startedAt()) << "finishing straight away records no start";
    const QDateTime completed = *odyssey->completedAt();

    state.status().select(QStringLiteral("in_progress"));
    ASSERT_TRUE(odyssey->startedAt());
    EXPECT_EQ(odyssey->completedAt(), completed) << "going back keeps the completion";
    const QDateTime started = *odyssey->startedAt();
    state.status().select(QStringLiteral("not_started"));
    state.status().select(QStringLiteral("in_progress"));
    EXPECT_EQ(odyssey->startedAt(), started);

    for (const char* stored : { "Not Started", "not started", "not_started", "todo" }) {
        odyssey->setStatus(QString::fromLatin1(stored));
        EXPECT_EQ(state.status().selected(), QStringLiteral("not_started")) << stored;
    }
}

TEST_F(OdysseyState, WithoutAPriorityTheSliderStandsAtFiveAndLettingGoStoresTheNearestLevel)
{
    OdysseyDetailState& state = open();
    EXPECT_EQ(state.priority().shownLevel(), 5);
    EXPECT_FALSE(odyssey->pending()) << "showing it writes nothing";
    state.priority().release(5.5);
    EXPECT_EQ(odyssey->priority(), 6);
    odyssey->setPriority(2);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(state.priority().shownLevel(), 2) << "the slider follows a level stored elsewhere";
}

TEST_F(OdysseyState, ANewStartLeavesTheDueDateAlone)
{
    odyssey->setDueDate(now().addDays(30));
    saveUntouched();
    open().dates().setStartTomorrow();
    EXPECT_EQ(odyssey->dueDate(), now().addDays(30));
    ASSERT_TRUE(odyssey->startDate());
    EXPECT_EQ(odyssey->startDate()->toTimeZone(now().timeZone()).date(), now().date().addDays(1));
}

TEST_F(OdysseyState, DueDateIsTheTargetOfTheSharedDates)
{
    OdysseyDetailState& state = open();
    state.dates().setTargetToday();
    ASSERT_TRUE(odyssey->dueDate());
    EXPECT_EQ(odyssey->dueDate()->toTimeZone(now().timeZone()).date(), now().date());
    EXPECT_TRUE(odyssey->pending());
    state.dates().clearTarget();
    EXPECT_FALSE(odyssey->dueDate());
}

// A fetch whose answers the test hands out one at a time.
struct ScriptedFetch
{
    struct Call
    {
        ItemKind kind;
        QUuid id;
    };
    QList<Call> calls;
    QList<BackendResult<QList<PartnerLink>>> answers;

    MemberPartners::Fetch fetch()
    {
        return [this](ItemKind kind, QUuid id) -> QCoro::Task<BackendResult<QList<PartnerLink>>> {
            calls.append({ kind, id });
            co_return answers.isEmpty() ? BackendResult<QList<PartnerLink>>(QList<PartnerLink> {})
                                        : answers.takeFirst();
        };
    }
};

PartnerLink named(const char* name)
{
    PartnerLink link;
    link.id = QUuid::createUuid();
    link.displayName = QString::fromUtf8(name);
    link.role = QStringLiteral("editor");
    return link;
}

TEST_F(OdysseyState, OpeningACardReadsItsPartnersEachTimeAndClosingKeepsThem)
{
    LocalTask* task = OdysseyFixture::task(ui.context(), *odyssey, QStringLiteral("task"));
    OdysseyFixture::habit(ui.context(), *odyssey, QStringLiteral("habit"));
    saveUntouched();
    ScriptedFetch scripted;
    scripted.answers = { QList<PartnerLink> { named("Ana") },
        BackendResult<QList<PartnerLink>>(BackendError::network(99, QStringLiteral("offline"))) };
    open(scripted.fetch());
    const QList<OdysseyMember> members = state->members();

    state->toggleCard(members.at(1));
    EXPECT_TRUE(state->isExpanded(members.at(1).id()));
    EXPECT_TRUE(scripted.calls.isEmpty()) << "a habit has no partners to read";

    state->toggleCard(members.at(0));
    Ui::settle();
    ASSERT_EQ(scripted.calls.size(), 1);
    EXPECT_EQ(scripted.calls.first().kind, ItemKind::task);
    EXPECT_EQ(scripted.calls.first().id, task->localId());
    ASSERT_TRUE(state->memberPartners().of(task->localId()));

    state->toggleCard(members.at(0));
    EXPECT_FALSE(state->isExpanded(task->localId()));
    EXPECT_EQ(scripted.calls.size(), 1) << "closing reads nothing";
    ASSERT_TRUE(state->memberPartners().of(task->localId())) << "closing keeps the list";

    state->toggleCard(members.at(0));
    Ui::settle();
    EXPECT_EQ(scripted.calls.size(), 2) << "every opening reads again";
    ASSERT_TRUE(state->memberPartners().of(task->localId()));
    EXPECT_EQ(state->memberPartners().of(task->localId())->first().displayName, QStringLiteral("Ana"))
        << "a failed read keeps the list shown";
}

TEST_F(OdysseyState, OfTwoReadsTheNewerWins)
{
    LocalGoal* goal = OdysseyFixture::goal(ui.context(), *odyssey, QStringLiteral("goal"));
    saveUntouched();
    QList<PartnerLink> answers[] { { named("older") }, { named("newer") } };
    int asked = 0;
    int answered = 0;
    MemberPartners partners([&](ItemKind, QUuid) -> QCoro::Task<BackendResult<QList<PartnerLink>>> {
        const int index = asked++;
        // The older question is answered last.
        co_await QCoro::sleepFor(std::chrono::milliseconds(index == 0 ? 60 : 10));
        ++answered;
        co_return answers[index];
    });
    partners.load(ItemKind::goal, goal->localId());
    partners.load(ItemKind::goal, goal->localId());
    ASSERT_TRUE(Ui::waitUntil([&] { return answered == 2; }));
    Ui::settle();
    ASSERT_TRUE(partners.of(goal->localId()));
    EXPECT_EQ(partners.of(goal->localId())->first().displayName, QStringLiteral("newer"));
}

TEST_F(OdysseyState, DeletingReleasesTheMembersStampedAndKeepsTheRest)
{
    ModelContext& store = ui.context();
    LocalGoal* goal = OdysseyFixture::goal(store, *odyssey, QStringLiteral("goal"), 1);
    LocalTask* task = OdysseyFixture::task(store, *odyssey, QStringLiteral("task"), 2);
    LocalEvent* event = OdysseyFixture::event(store, *odyssey, QStringLiteral("event"), 3);
    LocalAppointment* appointment
        = OdysseyFixture::appointment(store, *odyssey, QStringLiteral("appointment"), 4);
    LocalHabit* habit = OdysseyFixture::habit(store, *odyssey, QStringLiteral("habit"), 5);
    LocalAppointment* cancelled
        = OdysseyFixture::appointment(store, *odyssey, QStringLiteral("cancelled"), 6);
    cancelled->setLifecycleStatus(QStringLiteral("cancelled"));
    store.create<LocalOdysseyItem>(
        QUuid::createUuid(), odyssey->localId(), goal->localId(), QStringLiteral("goal"), 1);
    saveUntouched();
    open().setSortMode(GoalSortMode::alphabetical);

    ASSERT_TRUE(state->canDelete());
    ASSERT_TRUE(state->deleteOdyssey());
    EXPECT_EQ(odyssey->deletedAt(), now());
    EXPECT_EQ(odyssey->updatedAt(), now());
    EXPECT_TRUE(odyssey->pending());
    const auto released = [&](const auto* item) {
        EXPECT_FALSE(item->odysseyId()) << item->title().toStdString();
        EXPECT_FALSE(item->odysseyOrder()) << item->title().toStdString();
        EXPECT_TRUE(item->pending()) << item->title().toStdString();
        EXPECT_EQ(item->updatedAt(), now()) << item->title().toStdString() << ": stamped for other devices";
    };
    released(goal);
    released(task);
    released(event);
    released(appointment);
    released(habit);
    EXPECT_EQ(cancelled->odysseyId(), odyssey->localId()) << "a cancelled appointment is no member";
    EXPECT_EQ(cancelled->odysseyOrder(), 6);
    EXPECT_FALSE(cancelled->pending());
    EXPECT_EQ(StoreRows::fetchAll<LocalOdysseyItem>(store).size(), 1) << "membership rows stay";
}

TEST_F(OdysseyState, APartnerCannotDelete)
{
    OdysseyFixture::goal(ui.context(), *odyssey, QStringLiteral("goal"));
    odyssey->setIsShared(true);
    odyssey->setOdysseyOwnerId(QUuid::createUuid());
    saveUntouched();
    open();
    EXPECT_FALSE(state->canDelete());
    EXPECT_FALSE(state->deleteOdyssey());
    EXPECT_FALSE(odyssey->deletedAt());
    EXPECT_FALSE(odyssey->pending());
    EXPECT_EQ(state->members().size(), 1) << "the owner's items stay in the odyssey";
}

struct StatusWordsCase
{
    const char* status;
    const char* lifecycle;
    const char* item;
    const char* dated;
};

TEST(MemberCardWords, StatusLabelsPerKind)
{
    const StatusWordsCase cases[] {
        { "todo", nullptr, "Not Started", "Upcoming" },
        { "not_started", nullptr, "Not Started", "Upcoming" },
        { "IN_PROGRESS", nullptr, "In Progress", "In Progress" },
        { "DONE", nullptr, "Completed", "Finished" },
        { "complete", nullptr, "Complete", "Complete" },
        { "on hold", nullptr, "On Hold", "On Hold" },
        { "todo", "Rescheduled", "Not Started", "Rescheduled" },
        { nullptr, "reschedule_needed", "", "Needs to be Rescheduled" },
        { nullptr, "CANCELLED", "", "Cancelled" },
        { "in_progress", "confirmed", "In Progress", "In Progress" },
        { nullptr, "confirmed", "", "" },
    };
    const auto text = [](const char* raw) {
        return raw ? std::optional<QString>(QString::fromLatin1(raw)) : std::nullopt;
    };
    for (const StatusWordsCase& c : cases) {
        EXPECT_EQ(MemberCard::itemStatusLabel(text(c.status)), QString::fromLatin1(c.item)) << c.status;
        EXPECT_EQ(
            MemberCard::datedStatusLabel(text(c.status), text(c.lifecycle)), QString::fromLatin1(c.dated))
            << (c.status ? c.status : "none") << " / " << (c.lifecycle ? c.lifecycle : "none");
    }
}

TEST(MemberCardWords, RoleLabelsPerKind)
{
    const std::tuple<const char*, const char*, const char*> cases[] { { "editor", "Participant", "Editor" },
        { "participant", "Participant", "Contributor" }, { "COACH", "Coach", "Supervisor" },
        { "mentor", "Mentor", "Supervisor" }, { "viewer", "Viewer", "Advisor" },
        { "team lead", "Team Lead", "Team Lead" } };
    for (const auto& [role, shared, task] : cases) {
        EXPECT_EQ(MemberCard::partnerRoleLabel(QString::fromLatin1(role)), QString::fromLatin1(shared))
            << role;
        EXPECT_EQ(MemberCard::taskRoleLabel(QString::fromLatin1(role)), QString::fromLatin1(task)) << role;
    }
}

TEST_F(OdysseyState, CardRowsShowOnlyWhatIsSet)
{
    ModelContext& store = ui.context();
    LocalHabit* reduce = OdysseyFixture::habit(store, *odyssey, QStringLiteral("reduce"));
    reduce->setHabitTypeRaw(QStringLiteral("negative"));
    reduce->setIncrementEnabled(true);
    reduce->setIncrementValue(10);
    reduce->setIncrementUnit(QStringLiteral("percent"));
    reduce->setIncrementPer(QStringLiteral("month"));
    reduce->setTargetValue(3);
    reduce->setTargetUnit(QStringLiteral("cups"));
    LocalHabit* build = OdysseyFixture::habit(store, *odyssey, QStringLiteral("build"));
    build->setHabitTypeRaw(QStringLiteral("Negative"));
    build->setIncrementEnabled(true);
    build->setIncrementValue(2);
    build->setIncrementUnit(QStringLiteral("Percent"));
    build->setIncrementPer(QStringLiteral("week"));
    build->setPriority(0);
    LocalGoal* goal = OdysseyFixture::goal(store, *odyssey, QStringLiteral(""));
    goal->setDesc(QStringLiteral(" "));
    goal->setStatus(QStringLiteral("done"));
    saveUntouched();
    const QList<OdysseyMember> members = open().members();

    const MemberCard::Details goalRows = MemberCard::details(members.at(0), nullptr);
    EXPECT_EQ(goalRows.rows, (QList<MemberCard::Row> { { "Description", " " }, { "Status", "Completed" } }));
    EXPECT_TRUE(goalRows.people.isEmpty());
    EXPECT_EQ(MemberCard::shownTitle(members.at(0)), QStringLiteral("Untitled goal"));

    EXPECT_EQ(MemberCard::details(members.at(1), nullptr).rows,
        (QList<MemberCard::Row> { { "Gradual Change", "Decrease by 10% per month" } }))
        << "a target without its period shows no row";
    EXPECT_EQ(MemberCard::details(members.at(2), nullptr).rows,
        (QList<MemberCard::Row> { { "Priority", "0" }, { "Gradual Change", "Increase by 2 per week" } }))
        << "only \"negative\" reduces and only \"percent\" is a share";

    const QList<PartnerLink> partners { named("Ana"), PartnerLink {} };
    const MemberCard::Details withPeople = MemberCard::details(members.at(0), &partners);
    EXPECT_EQ(withPeople.peopleCaption, QStringLiteral("Partners:"));
    EXPECT_EQ(withPeople.people, (QList<MemberCard::Person> { { "Ana", "Participant" }, { "Unknown", "" } }));
}

} // namespace

namespace {

// The odyssey's notes on the shared thread: who gets the composer, and what
// opening the thread marks.
class OdysseyNotes : public OdysseyState
{
protected:
    std::unique_ptr<NoteThreadState> thread()
    {
        auto made = std::make_unique<NoteThreadState>(ui.env(), probe, ItemKind::odyssey, odyssey->localId());
        made->appear();
        return made;
    }

    SilentProbe probe;
};

TEST_F(OdysseyNotes, OnlyTheOwnerAndEditingPartnersGetTheComposer)
{
    const std::pair<std::optional<QString>, bool> cases[] { { std::nullopt, true },
        { QStringLiteral("participant"), true }, { QStringLiteral("viewer"), false },
        { QStringLiteral("coach"), false } };
    for (const auto& [role, writes] : cases) {
        odyssey->setIsShared(role.has_value());
        odyssey->setPartnerRole(role);
        ASSERT_TRUE(ui.context().save().ok());
        EXPECT_EQ(thread()->composerShown(), writes) << role.value_or(QStringLiteral("owner")).toStdString();
    }
}

TEST_F(OdysseyNotes, OpeningMarksEveryNoteTheBadgeCounts)
{
    const QUuid someone = QUuid::createUuid();
    auto* fresh = ui.context().create<LocalOdysseyNote>(QUuid::createUuid(), QStringLiteral("new"),
        odyssey->localId(), someone, std::nullopt, std::nullopt, std::nullopt);
    auto* edited = ui.context().create<LocalOdysseyNote>(QUuid::createUuid(), QStringLiteral("edited"),
        odyssey->localId(), someone, std::nullopt, std::nullopt, std::nullopt);
    edited->setLastSeenAt(now().addSecs(-120));
    edited->setUpdatedAt(now().addSecs(-60));
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_EQ(open().unreadNoteCount(), 2);
    thread();
    EXPECT_TRUE(fresh->lastSeenAt());
    EXPECT_EQ(edited->lastSeenAt(), now()) << "a note changed since it was read is read again";
    EXPECT_EQ(state->unreadNoteCount(), 0) << "the badge clears";
}

} // namespace
