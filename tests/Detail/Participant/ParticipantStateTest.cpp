#include "ParticipantFixture.h"

#include "Support/CaseName.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Participant/State/ParticipantGoalState.h"
#include "Veyrune/Detail/Participant/State/ParticipantHabitState.h"
#include "Veyrune/Detail/Participant/State/PersonalSettings.h"
#include "Veyrune/Detail/State/LinkChipsState.h"
#include "Veyrune/Detail/State/NotificationPickerState.h"
#include "Veyrune/Detail/State/ParticipantItemOf.h"
#include "Veyrune/Detail/State/PartnerWords.h"
#include "Veyrune/Detail/State/PlanDates.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalParticipantHabitSettings.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/NotificationTiming.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/State/ColorNames.h"

// A participant's views of a shared goal and habit: what they read (their
// own value, then the owner's, then the default), what opening copies into
// their record, and that no edit reaches the owner's goal or habit. The clock
// is Monday 2 March 2026, 09:30 in Berlin; nothing here reaches a server.
namespace {

using GoalFace = ParticipantItemOf<ParticipantFamily<ItemKind::goal>>;

QDateTime day(int m, int d, int h = 7)
{
    return QDateTime(QDate(2026, m, d), QTime(h, 0), QTimeZone("Europe/Berlin"));
}

class ParticipantGoal : public UiTest
{
protected:
    ParticipantGoal() { ui.signInOffline(me); }

    ParticipantGoalState& open(bool filled = true)
    {
        shared = ParticipantFixture::goal(ui.context(), me, filled);
        return reopen();
    }
    ParticipantGoalState& reopen()
    {
        state = std::make_unique<ParticipantGoalState>(ui.env(), shared.goal->localId());
        Ui::settle();
        return *state;
    }

    // The owner's goal as it stands: every stored value but the relations.
    QVariantList ownerRow() const
    {
        QVariantList values;
        for (int i = 0; i < shared.goal->entityDescription().properties().size(); ++i)
            values.append(shared.goal->value(i));
        return values;
    }

    const QUuid me = QUuid::createUuid();
    ParticipantFixture::SharedGoal shared {};
    std::unique_ptr<ParticipantGoalState> state;
};

TEST_F(ParticipantGoal, ValuesReadTheOwnRecordThenTheOwnersThenTheDefault)
{
    ParticipantGoalState& state = open();
    EXPECT_EQ(state.navigationTitle(), "My half marathon");
    EXPECT_EQ(state.priority().value(), 8.0) << "own";
    EXPECT_EQ(state.difficulty().value(), 4.0) << "owner's, copied by the backfill";
    EXPECT_EQ(state.targetDuration().target().unit, DurationUnit::hours);
    EXPECT_EQ(state.description().text(), shared.goal->desc().value());

    shared.own->setTitle(QString());
    shared.own->setTargetDurationUnit(QStringLiteral("Days"));
    shared.goal->setDesc(QStringLiteral("Changed by the owner"));
    ASSERT_TRUE(ui.context().save().ok());
    reopen();
    EXPECT_EQ(this->state->navigationTitle(), "Untitled Goal") << "an empty own title is the title";
    EXPECT_EQ(this->state->targetDuration().target().unit, DurationUnit::hours)
        << "an own unit that names no unit counts as unset";
    EXPECT_EQ(this->state->description().text(), "Changed by the owner") << "the owner's text, not a copy";
}

struct WeekdayCase
{
    std::string name;
    std::optional<QString> own;
    QSet<int> days;
};

class OwnWeekdays : public ParticipantGoal, public testing::WithParamInterface<WeekdayCase>
{ };

TEST_P(OwnWeekdays, StandOnceSet)
{
    shared = ParticipantFixture::goal(ui.context(), me);
    shared.goal->setRepeatsEnabled(true);
    shared.goal->setRepeatsWeekdays(QStringLiteral("2,4"));
    shared.own->setRepeatsWeekdays(GetParam().own);
    shared.own->setRepeatsCount(0);
    ASSERT_TRUE(ui.context().save().ok());
    reopen();
    EXPECT_EQ(state->repeats().draft().weekdays, GetParam().days);
    EXPECT_EQ(state->repeats().draft().count, 1) << "a count of 0 or less reads 1";
}

INSTANTIATE_TEST_SUITE_P(Table, OwnWeekdays,
    testing::Values(WeekdayCase { "unset_takes_the_owners", std::nullopt, { 2, 4 } },
        WeekdayCase { "empty_pieces_are_skipped", QStringLiteral("1,,3"), { 1, 3 } },
        WeekdayCase { "a_blank_before_digits_drops_the_piece", QStringLiteral("1, 3"), { 1 } },
        WeekdayCase { "set_but_empty_is_none", QString(), {} }),
    CaseName());

// The participant's reminder fires from the participant's own dates where
// they are set: the owner's target date is not the participant's.
TEST_F(ParticipantGoal, TheOwnReminderFiresFromTheOwnDates)
{
    ParticipantGoalState& state = open();
    ASSERT_NE(state.notifications(), nullptr);
    ASSERT_TRUE(state.notifications()->ensureRecord());
    state.notifications()->setEnabled(true);
    state.notifications()->setTiming(NotificationTiming::atTime);
    ASSERT_TRUE(state.notifications()->setting()->fireAt);
    EXPECT_EQ(*state.notifications()->setting()->fireAt, day(3, 20, 9))
        << "the owner's target until the participant picks one";

    state.dates().pickTarget(QDate(2026, 3, 10));
    Ui::settle();
    ASSERT_TRUE(state.notifications()->setting()->fireAt);
    EXPECT_EQ(state.notifications()->setting()->fireAt->date(), QDate(2026, 3, 10));
    EXPECT_EQ(shared.goal->targetDate(), day(3, 20, 9)) << "the owner's goal keeps its date";
}

TEST_F(ParticipantGoal, OpeningFillsOnlyUnsetFieldsOfARecordInUse)
{
    open(false);
    EXPECT_FALSE(shared.own->pending()) << "a blank record is neither filled nor committed";
    EXPECT_FALSE(shared.own->priority());
    EXPECT_EQ(state->priority().value(), 3.0) << "it still shows the owner's values";

    shared.own->setPriority(9);
    ASSERT_TRUE(ui.context().save().ok());
    reopen();
    EXPECT_EQ(shared.own->priority(), 9) << "never overwritten";
    EXPECT_EQ(shared.own->difficulty(), 4);
    EXPECT_EQ(shared.own->title(), "Run a half marathon");
    EXPECT_EQ(shared.own->startDate(), shared.goal->startDate());
    EXPECT_TRUE(shared.own->pending());

    shared.own->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    reopen();
    EXPECT_FALSE(shared.own->pending()) << "nothing left to copy, nothing committed";
}

struct EditCase
{
    std::string name;
    std::function<void(ParticipantGoalState&)> edit;
    std::function<bool(const LocalParticipantSettings&)> stored;
};

class PersonalEdit : public ParticipantGoal, public testing::WithParamInterface<EditCase>
{ };

TEST_P(PersonalEdit, WritesTheOwnRecordAndNeverTheOwners)
{
    ParticipantGoalState& state = open();
    const QVariantList before = ownerRow();
    GetParam().edit(state);
    state.description().pendingWrite().flush();
    state.targetDuration().pendingWrite().flush();
    state.repeats().pendingWrite().flush();
    Ui::settle();
    EXPECT_EQ(ownerRow(), before);
    EXPECT_FALSE(shared.goal->pending());
    EXPECT_TRUE(shared.own->pending());
    EXPECT_TRUE(GetParam().stored(*shared.own));
}

INSTANTIATE_TEST_SUITE_P(Table, PersonalEdit,
    testing::Values(
        EditCase { "status_done", [](ParticipantGoalState& s) { s.status().select(QStringLiteral("done")); },
            [](const LocalParticipantSettings& o) { return o.status() == u"done"; } },
        EditCase { "start_date", [](ParticipantGoalState& s) { s.dates().pickStart(QDate(2026, 3, 9)); },
            [](const LocalParticipantSettings& o) {
                return o.startDate() && o.startDate()->date() == QDate(2026, 3, 9);
            } },
        EditCase { "target_cleared", [](ParticipantGoalState& s) { s.dates().clearTarget(); },
            [](const LocalParticipantSettings& o) { return !o.targetDate(); } },
        EditCase { "priority_released", [](ParticipantGoalState& s) { s.priority().release(6.4); },
            [](const LocalParticipantSettings& o) { return o.priority() == 6; } },
        EditCase { "repeats_on", [](ParticipantGoalState& s) { s.repeats().setEnabled(true); },
            [](const LocalParticipantSettings& o) { return o.repeatsEnabled() == true; } },
        EditCase { "duration_step", [](ParticipantGoalState& s) { s.targetDuration().increment(); },
            [](const LocalParticipantSettings& o) { return o.targetDurationValue() == 3; } },
        EditCase { "time_of_day",
            [](ParticipantGoalState& s) {
                s.timeOfDay().choosePreset(TimeOfDayType::evening);
                s.timeOfDay().apply();
            },
            [](const LocalParticipantSettings& o) { return o.timeOfDayType() == u"evening"; } },
        EditCase { "repeat_mode",
            [](ParticipantGoalState& s) { s.setRepeatMode(QStringLiteral("timesPer")); },
            [](const LocalParticipantSettings& o) { return o.repeatsMode() == u"timesPer"; } }),
    CaseName());

TEST_F(ParticipantGoal, TheOwnTimeOfDayLeavesTheOwnDatesWhereTheyAre)
{
    ParticipantGoalState& state = open();
    const auto start = shared.own->startDate();
    const auto target = shared.own->targetDate();
    ASSERT_TRUE(start);
    for (TimeOfDayType type : { TimeOfDayType::evening, TimeOfDayType::earlyMorning }) {
        state.timeOfDay().choosePreset(type);
        Ui::settle();
        EXPECT_EQ(shared.own->timeOfDayType(), TimeOfDay::rawValue(type));
        EXPECT_EQ(shared.own->startDate(), start);
        EXPECT_EQ(shared.own->targetDate(), target);
    }
}

// The own start date is the day the participant chose and nothing more: Today
// and Tomorrow at midnight, a picked day at the time it held; the own target
// date is theirs too and stays where it was.
struct OwnStartCase
{
    std::string name;
    std::function<void(PlanDates&)> choose;
    QDateTime start;
};

class OwnStart : public ParticipantGoal, public testing::WithParamInterface<OwnStartCase>
{ };

TEST_P(OwnStart, IsTheChosenDayAndLeavesTheOwnTarget)
{
    ParticipantGoalState& state = open();
    state.timeOfDay().choosePreset(TimeOfDayType::evening);
    Ui::settle();
    const std::optional<QDateTime> target = shared.own->targetDate();
    ASSERT_TRUE(target);
    GetParam().choose(state.dates());
    Ui::settle();
    EXPECT_EQ(shared.own->startDate(), GetParam().start);
    EXPECT_EQ(shared.own->targetDate(), target);
    EXPECT_TRUE(shared.own->pending()) << "the choice is committed";
    EXPECT_EQ(shared.goal->startDate(), day(3, 1)) << "the owner's goal keeps its date";
}

INSTANTIATE_TEST_SUITE_P(Table, OwnStart,
    testing::Values(OwnStartCase { "today", [](PlanDates& d) { d.setStartToday(); }, day(3, 2, 0) },
        OwnStartCase { "tomorrow", [](PlanDates& d) { d.setStartTomorrow(); }, day(3, 3, 0) },
        OwnStartCase {
            "picked_after_the_target", [](PlanDates& d) { d.pickStart(QDate(2026, 3, 25)); }, day(3, 25) }),
    CaseName());

// The categories and tags a participant links, unlinks or recolours belong to
// the shared goal and the catalogue: their own rows carry the change, and the
// participant's own settings keep their stamp, so nothing of theirs goes up
// again to overwrite what another of their devices changed meanwhile.
TEST_F(ParticipantGoal, LinkEditsLeaveTheOwnSettingsAsTheyWere)
{
    ParticipantGoalState& state = open();
    auto* races = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Races"), QStringLiteral("#FF3B30"), std::nullopt);
    auto* outdoors = ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("outdoors"), std::nullopt, std::nullopt, std::nullopt);
    struct Case
    {
        const char* change;
        std::function<void()> run;
        std::function<bool()> done;
    };
    const auto linked = [&](LinkChipsState& chips, const QUuid& id) { return chips.isLinked(id); };
    const Case cases[] = {
        { "a category linked from the menu", [&] { state.categories().assign(races->localId()); },
            [&] { return linked(state.categories(), races->localId()); } },
        { "a category recoloured",
            [&] {
                state.categories().recolor(
                    races->localId(), ColorNames::colorFromName(QStringLiteral("teal")));
            },
            [&] { return races->colorHex() == u"#30B0C7"; } },
        { "a category unlinked", [&] { state.categories().unlink(races->localId()); },
            [&] { return !linked(state.categories(), races->localId()); } },
        { "a tag linked from the menu", [&] { state.tags().assign(outdoors->localId()); },
            [&] { return linked(state.tags(), outdoors->localId()); } },
        { "a tag unlinked", [&] { state.tags().unlink(outdoors->localId()); },
            [&] { return !linked(state.tags(), outdoors->localId()); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const QDateTime stamped = Clock::now().addSecs(-3600);
        shared.own->setUpdatedAt(stamped);
        shared.own->setPending(false);
        ASSERT_TRUE(ui.context().save().ok());
        c.run();
        Ui::settle();
        EXPECT_TRUE(c.done());
        EXPECT_EQ(shared.own->updatedAt(), stamped);
        EXPECT_FALSE(shared.own->pending());
    }
}

TEST_F(ParticipantGoal, CompletingRollsTheOwnTargetOverAndMakesNoGoal)
{
    ParticipantGoalState& state = open();
    state.repeats().setEnabled(true);
    state.repeats().edit([&] {
        RepeatRule choice = state.repeats().draft();
        choice.count = 2;
        return choice;
    }());
    state.repeats().pendingWrite().flush();
    const QVariantList before = ownerRow();
    state.status().select(QStringLiteral("done"));
    Ui::settle();
    EXPECT_EQ(shared.own->targetDate(), day(3, 15)) << "every 2 weeks from 1 March";
    EXPECT_EQ(shared.own->occurrenceIndex(), 0);
    EXPECT_TRUE(shared.own->seriesId());
    EXPECT_EQ(state.dates().target().stored(), day(3, 15)) << "the card shows the new date";
    EXPECT_EQ(ui.context().fetchCount<LocalGoal>().value(), 1);
    EXPECT_EQ(ownerRow(), before);

    // A pulled "done" while already done does not roll over again.
    shared.own->setStatus(QStringLiteral("done"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(shared.own->targetDate(), day(3, 15));
}

TEST_F(ParticipantGoal, TimesPerPeriodStaysOnTheDateUntilTheCountIsDone)
{
    ParticipantGoalState& state = open();
    state.setRepeatMode(QStringLiteral("timesPer"));
    state.repeats().setEnabled(true);
    state.repeats().edit([&] {
        RepeatRule choice = state.repeats().draft();
        choice.count = 3;
        choice.per = DurationPer::week;
        return choice;
    }());
    state.repeats().pendingWrite().flush();
    QList<std::pair<QDateTime, qint64>> seen;
    for (int run = 0; run < 3; ++run) {
        state.status().select(QStringLiteral("done"));
        Ui::settle();
        seen.append({ *shared.own->targetDate(), *shared.own->occurrenceIndex() });
        state.status().select(QStringLiteral("in_progress"));
        Ui::settle();
    }
    const QList<std::pair<QDateTime, qint64>> expected { { day(3, 1), 1 }, { day(3, 1), 2 },
        { day(3, 8), 0 } };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(ui.defaults().string(PersonalSettings::repeatModeKey(shared.goal->localId())), "timesPer");
}

struct InviteCase
{
    std::string name;
    bool owner;
    std::optional<QString> role;
    bool may;
};

class InviteRule : public testing::TestWithParam<InviteCase>
{ };

TEST_P(InviteRule, AdmitsTheOwnerAndActiveEditorsParticipantsAndMentors)
{
    const InviteCase& c = GetParam();
    EXPECT_EQ(PartnerWords::goal().admitsInviter(c.owner, ItemRoles::fromRawValue(c.role)), c.may);
}

INSTANTIATE_TEST_SUITE_P(Table, InviteRule,
    testing::Values(InviteCase { "owner", true, std::nullopt, true },
        InviteCase { "editor", false, QStringLiteral("editor"), true },
        InviteCase { "participant", false, QStringLiteral("participant"), true },
        InviteCase { "mentor", false, QStringLiteral("mentor"), true },
        InviteCase { "viewer", false, QStringLiteral("viewer"), false },
        InviteCase { "coach", false, QStringLiteral("coach"), false },
        InviteCase { "capitalised_editor", false, QStringLiteral("Editor"), false },
        InviteCase { "none", false, std::nullopt, false }),
    CaseName());

class ParticipantHabit : public UiTest
{
protected:
    ParticipantHabit()
    {
        ui.signInOffline(me);
        shared = ParticipantFixture::habit(ui.context(), me);
        state = std::make_unique<ParticipantHabitState>(ui.env(), shared.habit->localId());
        Ui::settle();
    }

    const QUuid me = QUuid::createUuid();
    ParticipantFixture::SharedHabit shared {};
    std::unique_ptr<ParticipantHabitState> state;
};

TEST_F(ParticipantHabit, LevelsReadTheOwnRecordThenTheHabitAndOneReleaseWritesOnce)
{
    EXPECT_EQ(state->priority().value(), 7.0);
    EXPECT_EQ(state->difficulty().value(), 3.0);
    EXPECT_FALSE(shared.own->pending()) << "opening writes nothing";
    EXPECT_EQ(state->navigationTitle(), "Morning stretch");
    EXPECT_EQ(state->ownerStatusText(), "Active");

    const QDateTime habitChanged = shared.habit->updatedAt();
    state->difficulty().drag(5.2);
    EXPECT_FALSE(shared.own->difficulty()) << "a drag writes nothing";
    state->difficulty().release(5.6);
    Ui::settle();
    EXPECT_EQ(shared.own->difficulty(), 6);
    EXPECT_TRUE(shared.own->pending());
    EXPECT_EQ(shared.habit->difficulty(), 3);
    EXPECT_EQ(shared.habit->updatedAt(), habitChanged);
    EXPECT_FALSE(shared.habit->pending());
}

TEST_F(ParticipantHabit, TheOwnersStatusReadsAsWords)
{
    for (const auto& [raw, shown] : { std::pair { "paused", "Paused" }, std::pair { "archived", "Archived" },
             std::pair { "Paused", "Active" }, std::pair { "", "Active" } }) {
        shared.habit->setStatusRaw(QString::fromLatin1(raw));
        EXPECT_EQ(state->ownerStatusText(), QString::fromLatin1(shown)) << raw;
    }
}

} // namespace
