#include "ItemSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

namespace {

struct HabitIds
{
    QUuid habit = QUuid::createUuid();
    QUuid monday = QUuid::createUuid();
    QUuid tuesday = QUuid::createUuid();
    QUuid note = QUuid::createUuid();
    QUuid habitApp = QUuid::createUuid();
    QUuid goal = QUuid::createUuid();
    QUuid goalApp = QUuid::createUuid();
};

const QDateTime monday = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime);

void createHabitWithItsRows(ItemSyncDevice& device, const HabitIds& ids, const QUuid& userId)
{
    ModelContext& store = device.context();
    auto* habit = store.insert(std::make_unique<LocalHabit>(
        ids.habit, QStringLiteral("Less coffee"), QStringLiteral("Two cups at most"), HabitType::negative));
    habit->setTargetValue(2);
    habit->setTargetUnit(QStringLiteral("cups"));
    habit->setCurrentStreak(4);
    habit->setCustomStartTime(QDateTime(QDate(2026, 3, 1), QTime(7, 0), QTimeZone::utc()));
    habit->setBlockTimes({ QDateTime(QDate(2026, 3, 2), QTime(8, 0), QTimeZone::utc()) });
    for (const auto& [id, day] :
        { std::pair { ids.monday, monday }, std::pair { ids.tuesday, monday.addDays(1) } }) {
        auto* log = store.insert(std::make_unique<LocalHabitLog>(id, ids.habit, userId, day));
        log->setCompleted(true);
        log->setValue(1);
    }
    store.insert(std::make_unique<LocalHabitNote>(ids.note, QStringLiteral("Tea helps"), ids.habit,
        std::nullopt, QStringLiteral("Me"), std::nullopt, std::nullopt));
    auto* app = store.insert(std::make_unique<LocalHabitApp>(ids.habitApp, ids.habit, QStringLiteral("Timer"),
        QStringLiteral("org.gnome.clocks.desktop"), QStringLiteral("org.gnome.clocks")));
    habit->setHabitApps({ app });
    auto* goal
        = store.insert(std::make_unique<LocalGoal>(ids.goal, QStringLiteral("Sleep well"), std::nullopt));
    auto* goalApp = store.insert(std::make_unique<LocalGoalAppRef>(ids.goalApp, ids.goal,
        QStringLiteral("Notes"), QStringLiteral("org.gnome.TextEditor.desktop"), std::nullopt));
    goalApp->setCustomWidth(640.5);
    goal->setGoalApps({ goalApp });
    device.save();
}

TEST(HabitSyncRoad, AHabitWithLogsNotesAndAppsTravelsBothWaysAndItsDeletionsToo)
{
    const TestAccount account = TestAccount::create();
    ItemSyncDevice a;
    ItemSyncDevice b;
    a.signIn(account);
    b.signIn(account);
    const HabitIds ids;
    createHabitWithItsRows(a, ids, account.userId);
    a.syncNow();
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());
    b.syncNow();

    LocalHabit* habit = b.find<LocalHabit>(ids.habit);
    ASSERT_NE(habit, nullptr);
    EXPECT_EQ(habit->title(), "Less coffee");
    EXPECT_EQ(habit->habitTypeRaw(), "negative");
    EXPECT_EQ(habit->targetValue(), 2);
    EXPECT_EQ(habit->currentStreak(), 0)
        << "counted here from the logs: two days long past, each short of two cups";
    EXPECT_EQ(habit->totalCompletions(), 2);
    EXPECT_EQ(habit->customStartTime(), QDateTime(QDate(2026, 3, 1), QTime(7, 0), QTimeZone::utc()));
    EXPECT_EQ(habit->blockTimes().size(), 1);
    EXPECT_EQ(habit->durationValue(), 15);
    EXPECT_FALSE(habit->pending());
    LocalHabitLog* log = b.find<LocalHabitLog>(ids.tuesday);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->logDate(), a.find<LocalHabitLog>(ids.tuesday)->logDate());
    EXPECT_TRUE(log->completed());
    EXPECT_EQ(log->value(), 1);
    ASSERT_NE(b.find<LocalHabitNote>(ids.note), nullptr);
    EXPECT_EQ(b.find<LocalHabitNote>(ids.note)->text(), "Tea helps");
    ASSERT_NE(b.find<LocalHabitApp>(ids.habitApp), nullptr);
    EXPECT_EQ(habit->habitApps().size(), 1) << "the link hangs on its habit";
    EXPECT_EQ(b.find<LocalHabitApp>(ids.habitApp)->bundleIdentifier(), QStringLiteral("org.gnome.clocks"));
    ASSERT_NE(b.find<LocalGoalAppRef>(ids.goalApp), nullptr);
    EXPECT_EQ(b.find<LocalGoalAppRef>(ids.goalApp)->customWidth(), 640.5);
    EXPECT_EQ(b.find<LocalGoal>(ids.goal)->goalApps().size(), 1);
    EXPECT_TRUE(runToEnd(b.service().unsentChanges()).isEmpty());

    // Edits on B, cleared values among them, come back to A.
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(3));
    habit->setTitle(QStringLiteral("No coffee"));
    habit->setTargetValue(std::nullopt);
    habit->setUpdatedAt(Clock::now());
    log->setValue(std::nullopt);
    log->setUpdatedAt(Clock::now());
    b.find<LocalHabitNote>(ids.note)->setText(QStringLiteral("Tea helps a lot"));
    b.find<LocalHabitNote>(ids.note)->setUpdatedAt(Clock::now());
    b.find<LocalHabitApp>(ids.habitApp)->setWindowLayout(QStringLiteral("left_half"));
    b.find<LocalHabitApp>(ids.habitApp)->setUpdatedAt(Clock::now());
    b.save();
    Clock::reset();
    b.syncNow();
    a.syncNow();
    EXPECT_EQ(a.find<LocalHabit>(ids.habit)->title(), "No coffee");
    EXPECT_FALSE(a.find<LocalHabit>(ids.habit)->targetValue());
    EXPECT_FALSE(a.find<LocalHabitLog>(ids.tuesday)->value());
    EXPECT_EQ(a.find<LocalHabitNote>(ids.note)->text(), "Tea helps a lot");
    EXPECT_EQ(a.find<LocalHabitApp>(ids.habitApp)->windowLayout(), QStringLiteral("left_half"));

    // Deletions on A.
    // Later than B's edits above (stamped a few seconds ahead): the later
    // edit wins on the server too.
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(10));
    a.context().remove(a.find<LocalHabitLog>(ids.monday));
    a.find<LocalHabitNote>(ids.note)->setDeletedAt(Clock::now());
    a.find<LocalHabitNote>(ids.note)->setUpdatedAt(Clock::now());
    a.save();
    EXPECT_TRUE(
        runToEnd(a.service().appReferences().deleteHabitApp(a.find<LocalHabitApp>(ids.habitApp))).ok());
    EXPECT_TRUE(
        runToEnd(a.service().appReferences().deleteGoalApp(a.find<LocalGoalAppRef>(ids.goalApp))).ok());
    LocalHabit* onA = a.find<LocalHabit>(ids.habit);
    EXPECT_TRUE(runToEnd(a.service().habits().softDeleteHabit(*onA)).ok());
    onA->setDeletedAt(Clock::now());
    onA->setUpdatedAt(Clock::now());
    onA->setPending(true);
    a.save();
    a.syncNow();
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());
    b.syncNow();
    EXPECT_TRUE(b.find<LocalHabit>(ids.habit)->deletedAt());
    EXPECT_EQ(b.find<LocalHabitLog>(ids.monday), nullptr);
    EXPECT_EQ(b.find<LocalHabitNote>(ids.note), nullptr) << "a deleted note leaves the other device";
    EXPECT_EQ(b.find<LocalHabitApp>(ids.habitApp), nullptr);
    EXPECT_EQ(b.find<LocalGoalAppRef>(ids.goalApp), nullptr);
    Clock::reset();
}

TEST(HabitSyncRoad, ALinkedAppDeletedElsewhereLeavesADeviceWhoseOlderEditWasNotSentYet)
{
    const TestAccount account = TestAccount::create();
    ItemSyncDevice a;
    ItemSyncDevice b;
    a.signIn(account);
    b.signIn(account);
    const HabitIds ids;
    createHabitWithItsRows(a, ids, account.userId);
    a.syncNow();
    b.syncNow();
    ASSERT_NE(b.find<LocalHabitApp>(ids.habitApp), nullptr);
    ASSERT_NE(b.find<LocalGoalAppRef>(ids.goalApp), nullptr);

    // B places both windows and has not synced since; A removes both links later.
    b.find<LocalHabitApp>(ids.habitApp)->setWindowLayout(QStringLiteral("left_half"));
    b.find<LocalHabitApp>(ids.habitApp)->setUpdatedAt(Clock::now());
    b.find<LocalGoalAppRef>(ids.goalApp)->setWindowLayout(QStringLiteral("right_half"));
    b.find<LocalGoalAppRef>(ids.goalApp)->setUpdatedAt(Clock::now());
    b.save();
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(10));
    EXPECT_TRUE(
        runToEnd(a.service().appReferences().deleteHabitApp(a.find<LocalHabitApp>(ids.habitApp))).ok());
    EXPECT_TRUE(
        runToEnd(a.service().appReferences().deleteGoalApp(a.find<LocalGoalAppRef>(ids.goalApp))).ok());
    Clock::reset();

    b.syncNow();
    EXPECT_EQ(b.find<LocalHabitApp>(ids.habitApp), nullptr) << "the later removal wins";
    EXPECT_EQ(b.find<LocalGoalAppRef>(ids.goalApp), nullptr);
    EXPECT_TRUE(b.find<LocalHabit>(ids.habit)->habitApps().isEmpty());
    EXPECT_TRUE(runToEnd(b.service().unsentChanges()).isEmpty());
}

// The owner's habit, shared with a participant of the owner's team, and the
// partner's copy of it as the sharing screens keep it, retitled there.
QUuid shareWithPartner(ItemSyncDevice& owner, const TestAccount& ownerAccount, ItemSyncDevice& partner,
    const TestAccount& partnerAccount)
{
    owner.signIn(ownerAccount);
    partner.signIn(partnerAccount);
    const QUuid habitId = QUuid::createUuid();
    owner.context().insert(std::make_unique<LocalHabit>(
        habitId, QStringLiteral("Walk daily"), std::nullopt, HabitType::positive));
    owner.save();
    owner.syncNow();
    joinTeamOf(owner, ownerAccount, partner, partnerAccount);
    owner.upsertOnServer(QStringLiteral("habit_partners"),
        QJsonObject { { QStringLiteral("habit_id"), uuidText(habitId) },
            { QStringLiteral("partner_user_id"), uuidText(partnerAccount.userId) },
            { QStringLiteral("role"), QStringLiteral("participant") },
            { QStringLiteral("status"), QStringLiteral("active") } },
        QStringLiteral("habit_id,partner_user_id"));
    auto* copy = partner.context().insert(std::make_unique<LocalHabit>(
        habitId, QStringLiteral("Walk daily, 30 minutes"), std::nullopt, HabitType::positive));
    copy->setIsShared(true);
    copy->setHabitOwnerId(ownerAccount.userId);
    return habitId;
}

TEST(HabitSyncRoad, APartnerOfASharedHabitWritesUnderTheOwnerAndTheirNotesStayTheirs)
{
    const TestAccount ownerAccount = TestAccount::create();
    const TestAccount partnerAccount = TestAccount::create();
    ItemSyncDevice owner;
    ItemSyncDevice partner;
    const QUuid habitId = shareWithPartner(owner, ownerAccount, partner, partnerAccount);
    const QUuid noteId = QUuid::createUuid();
    partner.context().insert(std::make_unique<LocalHabitNote>(noteId, QStringLiteral("Joined!"), habitId,
        std::nullopt, QStringLiteral("Sam"), std::nullopt, std::nullopt));
    partner.save();
    partner.syncNow();
    const QJsonObject row = owner.serverRow(QStringLiteral("habits"), habitId);
    EXPECT_EQ(QUuid::fromString(row.value("user_id").toString()), ownerAccount.userId);
    EXPECT_EQ(row.value("title").toString(), "Walk daily, 30 minutes");
    EXPECT_TRUE(runToEnd(partner.service().unsentChanges()).isEmpty());

    owner.syncNow();
    LocalHabitNote* note = owner.find<LocalHabitNote>(noteId);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->authorUserId(), partnerAccount.userId);
    EXPECT_TRUE(spinUntil([&] { return owner.notices->notesAdded.size() == 1; }));
    EXPECT_EQ(owner.notices->notesAdded.front().itemKind, "Habit");

    // The owner archives the habit: the notes are hidden on the owner's device
    // and nothing of that reaches the server or the partner.
    LocalHabit* habit = owner.find<LocalHabit>(habitId);
    habit->setArchivedAt(Clock::now());
    habit->setUpdatedAt(Clock::now());
    owner.save();
    owner.syncNow();
    auto reworded = runToEnd(
        partner.client()
            .from(QStringLiteral("habit_notes"))
            .update(QJsonObject { { QStringLiteral("text"), QStringLiteral("Joined again") },
                { QStringLiteral("updated_at"), RecordCoding::dateText(Clock::now().addSecs(2)) } })
            .eq(QStringLiteral("id"), noteId)
            .execute());
    ASSERT_TRUE(reworded.ok());
    owner.syncNow();
    EXPECT_TRUE(owner.find<LocalHabitNote>(noteId)->deletedAt()) << "hidden with its archived habit";
    owner.syncNow();
    EXPECT_TRUE(owner.serverRow(QStringLiteral("habit_notes"), noteId).value("deleted_at").isNull())
        << "a deletion a pull derived is never pushed";
    EXPECT_TRUE(runToEnd(owner.service().unsentChanges()).isEmpty());
}

// A quick log writes its note without an author name: the notice names the
// partner from their profile, and the note keeps the row as written.
TEST(HabitSyncRoad, APartnersQuickLogNoteIsAnnouncedUnderTheirProfileName)
{
    const TestAccount ownerAccount = TestAccount::create();
    const TestAccount partnerAccount = TestAccount::create();
    ItemSyncDevice owner;
    ItemSyncDevice partner;
    const QUuid habitId = shareWithPartner(owner, ownerAccount, partner, partnerAccount);
    ASSERT_TRUE(runToEnd(partner.service().people().updateOwnProfile(
                             ProfileUpdatePayload { QStringLiteral("Sam Rivera"), std::nullopt }))
                    .ok());
    const QList<QUuid> noteIds { QUuid::createUuid(), QUuid::createUuid() };
    for (const QUuid& id : noteIds)
        partner.context().insert(
            std::make_unique<LocalHabitNote>(id, QStringLiteral("QUICKLOG:action=didIt,mood=4\nFelt easy"),
                habitId, std::nullopt, std::nullopt, partnerAccount.email, std::nullopt));
    partner.save();
    partner.syncNow();

    owner.syncNow();
    ASSERT_TRUE(spinUntil([&] { return owner.notices->notesAdded.size() == 2; }));
    for (const RecordingItemNotices::NoteAdded& notice : owner.notices->notesAdded) {
        EXPECT_EQ(notice.authorName.value_or(QString()), "Sam Rivera");
        EXPECT_EQ(notice.itemKind, "Habit");
    }
    for (const QUuid& id : noteIds) {
        ASSERT_NE(owner.find<LocalHabitNote>(id), nullptr);
        EXPECT_EQ(owner.find<LocalHabitNote>(id)->authorName(), std::nullopt)
            << "stored as the row carries it";
        EXPECT_EQ(owner.find<LocalHabitNote>(id)->authorUserId(), partnerAccount.userId);
    }
}

// Amounts are 64-bit here and on the server: a large one goes up and comes
// back instead of being refused and kept unsent for good. (The counters are
// each device's own count of the logs.)
TEST(HabitSyncRoad, LargeAmountsTravelWhole)
{
    const TestAccount account = TestAccount::create();
    ItemSyncDevice a;
    ItemSyncDevice b;
    a.signIn(account);
    b.signIn(account);
    constexpr qint64 large = 5'000'000'000;
    const QUuid habitId = QUuid::createUuid();
    const QUuid logId = QUuid::createUuid();
    a.context().insert(std::make_unique<LocalHabit>(
        habitId, QStringLiteral("Steps walked"), std::nullopt, HabitType::positive));
    a.context()
        .insert(std::make_unique<LocalHabitLog>(logId, habitId, account.userId, monday))
        ->setValue(large);
    a.save();
    a.syncNow();
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());
    b.syncNow();
    ASSERT_NE(b.find<LocalHabit>(habitId), nullptr);
    ASSERT_NE(b.find<LocalHabitLog>(logId), nullptr);
    EXPECT_EQ(b.find<LocalHabitLog>(logId)->value(), large);
}

// The logs are read in parts by ranges of their ids. Logs whose ids sit on
// either side of each edge arrive once, and a part that fails takes nothing
// away and applies none of the others: the next pull brings them all.
TEST(HabitSyncRoad, LogsOnEveryEdgeOfTheReadsPartsArriveOnceAndAFailedPartHoldsTheReadBack)
{
    const TestAccount account = TestAccount::create();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    ItemSyncDevice a;
    ItemSyncDevice b { proxy.url() };
    a.signIn(account);
    b.signIn(account);
    const QUuid habitId = QUuid::createUuid();
    a.context().insert(
        std::make_unique<LocalHabit>(habitId, QStringLiteral("Read"), std::nullopt, HabitType::positive));
    QList<QUuid> logIds;
    // Ids are unique across accounts, so only their first bytes are chosen.
    for (const uint first : { 0x00000000u, 0x3FFFFFFFu, 0x40000000u, 0x7FFFFFFFu, 0x80000000u, 0xBFFFFFFFu,
             0xC0000000u, 0xFFFFFFFFu }) {
        QUuid id = QUuid::createUuid();
        id.data1 = first;
        logIds.append(id);
        a.context()
            .insert(
                std::make_unique<LocalHabitLog>(id, habitId, account.userId, monday.addDays(logIds.size())))
            ->setValue(1);
    }
    a.save();
    a.syncNow();
    ASSERT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());

    QList<QByteArray> liveLogReads;
    proxy.setRule([&liveLogReads](const QByteArray& line) {
        if (line.startsWith("GET /rest/v1/habit_logs?") && line.contains("deleted_at=is.null")
            && line.contains("user_id=eq."))
            liveLogReads.append(line);
        return LoopbackProxy::Mode::Forward;
    });
    b.syncNow();
    auto logsOnB = [&b] {
        const Result<int> counted = b.context().fetchCount<LocalHabitLog>();
        return counted ? *counted : -1;
    };
    for (const QUuid& id : std::as_const(logIds)) {
        SCOPED_TRACE(id.toString().toStdString());
        ASSERT_NE(b.find<LocalHabitLog>(id), nullptr);
        EXPECT_EQ(b.find<LocalHabitLog>(id)->value(), 1);
    }
    EXPECT_EQ(logsOnB(), logIds.size());
    // The parts meet exactly: each edge is the first id of the part above it.
    const QList<QList<QByteArray>> parts { { "id=lt.40000000-0000-0000-0000-000000000000" },
        { "id=gte.40000000-0000-0000-0000-000000000000", "id=lt.80000000-0000-0000-0000-000000000000" },
        { "id=gte.80000000-0000-0000-0000-000000000000", "id=lt.C0000000-0000-0000-0000-000000000000" },
        { "id=gte.C0000000-0000-0000-0000-000000000000" } };
    ASSERT_EQ(liveLogReads.size(), parts.size());
    for (qsizetype part = 0; part < parts.size(); ++part) {
        SCOPED_TRACE(liveLogReads[part].toStdString());
        for (const QByteArray& filter : parts[part])
            EXPECT_TRUE(liveLogReads[part].contains(filter)) << filter.toStdString();
        EXPECT_EQ(liveLogReads[part].count("id="), parts[part].size() + 1) << "user_id and its own bounds";
    }

    // A change on either side of the failing part's lower edge.
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(3));
    for (const QUuid& id : { logIds[3], logIds[4] }) {
        a.find<LocalHabitLog>(id)->setValue(2);
        a.find<LocalHabitLog>(id)->setUpdatedAt(Clock::now());
    }
    a.save();
    Clock::reset();
    a.syncNow();
    proxy.setRule([](const QByteArray& line) {
        return line.startsWith("GET /rest/v1/habit_logs?") && line.contains("id=gte.80000000")
            ? LoopbackProxy::Mode::Answer500
            : LoopbackProxy::Mode::Forward;
    });
    b.syncNow();
    EXPECT_EQ(logsOnB(), logIds.size());
    EXPECT_EQ(b.find<LocalHabitLog>(logIds[3])->value(), 1) << "part of the read is not taken for all of it";
    EXPECT_EQ(b.find<LocalHabitLog>(logIds[4])->value(), 1);

    proxy.setRule({});
    b.syncNow();
    EXPECT_EQ(b.find<LocalHabitLog>(logIds[3])->value(), 2);
    EXPECT_EQ(b.find<LocalHabitLog>(logIds[4])->value(), 2);
    EXPECT_EQ(logsOnB(), logIds.size());
}

// The habits read failed once, while the pull went on past the habit's note;
// the habit arrives with the next pull and brings every note it has.
TEST(HabitSyncRoad, AHabitNewHereBringsNotesOlderThanTheWatermark)
{
    const TestAccount account = TestAccount::create();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    ItemSyncDevice a;
    ItemSyncDevice b { proxy.url() };
    a.signIn(account);
    b.signIn(account);
    b.syncNow();
    const HabitIds ids;
    createHabitWithItsRows(a, ids, account.userId);
    a.syncNow();
    ASSERT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());

    proxy.setRule([](const QByteArray& line) {
        return line.startsWith("GET /rest/v1/habits?") ? LoopbackProxy::Mode::Answer500
                                                       : LoopbackProxy::Mode::Forward;
    });
    b.syncNow();
    ASSERT_EQ(b.find<LocalHabit>(ids.habit), nullptr);
    ASSERT_NE(b.find<LocalGoal>(ids.goal), nullptr) << "the rest of the pull went on";

    proxy.setRule({});
    b.syncNow();
    ASSERT_NE(b.find<LocalHabit>(ids.habit), nullptr);
    ASSERT_NE(b.find<LocalHabitNote>(ids.note), nullptr);
    EXPECT_EQ(b.find<LocalHabitNote>(ids.note)->text(), u"Tea helps");
}

} // namespace
