// The push of events and appointments against the local backend: a refused
// row holds back nothing else, the step log, dated steps, and the network
// failing in every way in the middle of a push, a pull or a notice.
#include "DatedItemSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Platform/Backend/LiveBackend.h"
#include "Support/TestBackend.h"

#include "Veyrune/Platform/Backend/RequestQueue.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/DatedItemCalls.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include <QTimeZone>

namespace {

template <typename Kind>
class DatedItemPushTest : public ::testing::Test
{
protected:
    using Item = typename Kind::Item;
    using Step = typename Kind::Step;
    using Attendee = typename Kind::Attendee;
    using Note = typename Kind::Note;

    void SetUp() override
    {
        device.signIn(account);
        observer.signIn(account);
    }
    void TearDown() override { RequestQueue::idleTimeout = savedIdleTimeout; }

    Item* addItem(const QString& title)
    {
        Item* item = device.context().insert(
            std::make_unique<Item>(QUuid::createUuid(), title, std::nullopt, std::nullopt, std::nullopt));
        EXPECT_TRUE(device.context().save().ok());
        return item;
    }

    Step* addStep(const QUuid& itemId, const QString& title)
    {
        Step* step = device.context().insert(std::make_unique<Step>(QUuid::createUuid(), itemId, title, 1));
        EXPECT_TRUE(device.context().save().ok());
        return step;
    }

    // The rows of a table the server holds under these ids, as the account
    // reads them on its other device.
    int serverRows(const QString& table, const QList<QUuid>& ids)
    {
        QVariantList values;
        for (const QUuid& id : ids)
            values.append(id);
        auto rows = runToEnd(observer.client()
                                 .from(table)
                                 .select(QStringLiteral("id"))
                                 .in(QStringLiteral("id"), values)
                                 .rows());
        EXPECT_TRUE(rows.ok());
        return rows ? int(rows->size()) : -1;
    }

    template <typename Model>
    bool unsent(const QUuid& id)
    {
        Model* model = device.template find<Model>(id);
        return model && UnsentChanges(device.context()).contains(*model);
    }

    QStringList syncOnce()
    {
        LogCapture log;
        device.syncNow();
        return log.lines();
    }

    QString word() const { return QLatin1String(Kind::word); }

    struct ServerItems
    {
        QList<QUuid> items;
        QList<QUuid> steps;
    };

    // `count` items with one step each, made on the account's other device
    // and sent up.
    ServerItems itemsWithOneStep(int count)
    {
        ServerItems made;
        for (int i = 0; i < count; ++i) {
            made.items.append(QUuid::createUuid());
            made.steps.append(QUuid::createUuid());
            observer.context().insert(std::make_unique<Item>(made.items.last(),
                QStringLiteral("Item %1").arg(i), std::nullopt, std::nullopt, std::nullopt));
            observer.context().insert(std::make_unique<Step>(
                made.steps.last(), made.items.last(), QStringLiteral("Step %1").arg(i), 1));
        }
        EXPECT_TRUE(observer.context().save().ok());
        observer.syncNow();
        EXPECT_EQ(serverRows(word() + QStringLiteral("_steps"), made.steps), count);
        return made;
    }

    const std::chrono::milliseconds savedIdleTimeout = RequestQueue::idleTimeout;
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    TestAccount account = TestAccount::create();
    DatedItemDevice device { proxy.url() };
    DatedItemDevice observer;
};

TYPED_TEST_SUITE(DatedItemPushTest, DatedItemKinds, KindName);

TYPED_TEST(DatedItemPushTest, ARefusedRowHoldsBackNeitherItsTableNorTheTablesAfterIt)
{
    using Attendee = typename TypeParam::Attendee;
    QList<QUuid> items;
    for (int i = 1; i <= 5; ++i)
        items.append(this->addItem(QStringLiteral("Item %1").arg(i))->localId());
    // A value the server's column cannot hold: the server refuses that row.
    this->device.template find<typename TypeParam::Item>(items[2])->setPriority(qint64(1) << 40);
    ASSERT_TRUE(this->device.context().save().ok());
    const QUuid step = this->addStep(items[0], QStringLiteral("Book room"))->localId();
    const QUuid attendee = QUuid::createUuid();
    this->device.context().insert(std::make_unique<Attendee>(attendee, items[1], std::nullopt,
        QStringLiteral("Pat"), QStringLiteral("pat@example.test"), std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(this->device.context().save().ok());

    const QStringList log = this->syncOnce();
    EXPECT_EQ(this->serverRows(this->word() + QStringLiteral("s"), items), 4);
    EXPECT_FALSE(
        log.filter(RecordCoding::uuidText(items[2])).filter(QStringLiteral("[Sync][ERROR]")).isEmpty())
        << log.join('\n').toStdString();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(this->template unsent<typename TypeParam::Item>(items[i]), i == 2) << i;
    EXPECT_EQ(this->serverRows(this->word() + QStringLiteral("_steps"), { step }), 1);
    EXPECT_EQ(this->serverRows(this->word() + QStringLiteral("_attendees"), { attendee }), 1);
    EXPECT_FALSE(this->template unsent<typename TypeParam::Step>(step));
}

TYPED_TEST(DatedItemPushTest, FiveChangedStepsGiveThreeDetailLinesAndADatedStepKeepsItsChangeTime)
{
    using Step = typename TypeParam::Step;
    const QUuid item = this->addItem(QStringLiteral("Launch"))->localId();
    QList<QUuid> steps;
    for (int i = 1; i <= 5; ++i)
        steps.append(this->addStep(item, QStringLiteral("Step %1").arg(i))->localId());
    Step* dated = this->device.template find<Step>(steps[4]);
    const QDateTime changed = QDateTime(QDate(2026, 2, 1), QTime(9, 30), QTimeZone::utc());
    dated->setStartDate(changed.addDays(3));
    dated->setPending(false);
    dated->setUpdatedAt(changed);
    ASSERT_TRUE(this->device.context().save().ok());

    const QStringList log = this->syncOnce();
    const QString word = this->word();
    EXPECT_EQ(log.filter(QStringLiteral("Push: Found 5 changed %1 steps").arg(word)).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("[SyncService]    - '")).size(), 3);
    EXPECT_EQ(log.filter(QStringLiteral("Uploading 5 %1 steps to server...").arg(word)).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("Successfully uploaded 5 %1 steps").arg(word)).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("Marking %1 step 'Step 5' as pending").arg(word)).size(), 1);
    EXPECT_EQ(LiveBackend::queryDatabase(
                  QStringLiteral("SELECT to_char(updated_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI') "
                                 "FROM public.%1_steps WHERE id = '%2'")
                      .arg(word, steps[4].toString(QUuid::WithoutBraces))),
        QStringLiteral("2026-02-01 09:30"))
        << "a stale copy must not look newer than another device's later edit";
    for (const QUuid& id : steps)
        EXPECT_FALSE(this->template unsent<Step>(id));

    const QStringList quiet = this->syncOnce();
    EXPECT_EQ(quiet.filter(QStringLiteral("Push: Found 0 changed %1 steps").arg(word)).size(), 1)
        << "nothing changed here: nothing sent again";
}

TYPED_TEST(DatedItemPushTest, PendingRowsSurviveEveryNetworkFaultMidPushAndGoWithTheNextSync)
{
    using Step = typename TypeParam::Step;
    const QByteArray stepUpload = QStringLiteral("POST /rest/v1/%1_steps").arg(this->word()).toLatin1();
    struct Case
    {
        const char* name;
        LoopbackProxy::Mode mode;
    };
    const Case cases[] = {
        { "gateway dropped in the middle of the push", LoopbackProxy::Mode::Refuse },
        { "gateway answering 500", LoopbackProxy::Mode::Answer500 },
        { "gateway timing out", LoopbackProxy::Mode::Hang },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid item = this->addItem(QString::fromLatin1(c.name))->localId();
        const QUuid step = this->addStep(item, QStringLiteral("Prepare"))->localId();
        if (c.mode == LoopbackProxy::Mode::Hang)
            RequestQueue::idleTimeout = std::chrono::milliseconds(1500);
        LoopbackProxy& proxy = this->proxy;
        const LoopbackProxy::Mode mode = c.mode;
        proxy.setRule([&proxy, mode, stepUpload](const QByteArray& line) {
            if (!line.startsWith(stepUpload))
                return LoopbackProxy::Mode::Forward;
            // A dropped gateway stays down for the rest of the sync.
            if (mode == LoopbackProxy::Mode::Refuse)
                proxy.setMode(LoopbackProxy::Mode::Refuse);
            return mode;
        });

        this->syncOnce();
        EXPECT_EQ(this->serverRows(this->word() + QStringLiteral("s"), { item }), 1)
            << "the items went first";
        EXPECT_EQ(this->serverRows(this->word() + QStringLiteral("_steps"), { step }), 0);
        EXPECT_TRUE(this->template unsent<Step>(step)) << "what the server did not take is not forgotten";

        proxy.setRule({});
        proxy.setMode(LoopbackProxy::Mode::Forward);
        RequestQueue::idleTimeout = this->savedIdleTimeout;
        this->syncOnce();
        EXPECT_EQ(this->serverRows(this->word() + QStringLiteral("_steps"), { step }), 1);
        EXPECT_FALSE(this->template unsent<Step>(step));
    }
}

TYPED_TEST(DatedItemPushTest, ANoteDeletedHereGoesUpUntilTheServerTakesIt)
{
    using Note = typename TypeParam::Note;
    const QUuid item = this->addItem(QStringLiteral("Retro"))->localId();
    ContributorNoteRowOf<typename TypeParam::Keys> row;
    row.id = QUuid::createUuid();
    row.itemId = item;
    row.text = QStringLiteral("Draft");
    row.createdAt = row.updatedAt = Clock::now();
    this->device.context().insert(TypeParam::makeNote(row, NoteAuthor {}));
    ASSERT_TRUE(this->device.context().save().ok());
    this->syncOnce();
    ASSERT_EQ(this->serverRows(this->word() + QStringLiteral("_notes"), { row.id }), 1);

    Note* note = this->device.template find<Note>(row.id);
    note->setDeletedAt(Clock::now());
    note->setUpdatedAt(Clock::now());
    note->setPending(true);
    ASSERT_TRUE(this->device.context().save().ok());
    const QByteArray noteUpload = QStringLiteral("POST /rest/v1/%1_notes").arg(this->word()).toLatin1();
    this->proxy.setRule([noteUpload](const QByteArray& line) {
        return line.startsWith(noteUpload) ? LoopbackProxy::Mode::Answer500 : LoopbackProxy::Mode::Forward;
    });
    this->syncOnce();
    EXPECT_TRUE(this->template unsent<Note>(row.id));

    this->proxy.setRule({});
    this->syncOnce();
    EXPECT_FALSE(this->template unsent<Note>(row.id));
    EXPECT_EQ(LiveBackend::queryDatabase(
                  QStringLiteral("SELECT deleted_at IS NOT NULL FROM public.%1_notes WHERE id = '%2'")
                      .arg(this->word(), row.id.toString(QUuid::WithoutBraces))),
        QStringLiteral("t"));
}

TYPED_TEST(DatedItemPushTest, AFailedNoteReadIsAskedAgainFromTheSamePoint)
{
    using Note = typename TypeParam::Note;
    const QUuid item = this->addItem(QStringLiteral("Kick-off"))->localId();
    this->syncOnce();
    this->observer.syncNow();
    ContributorNoteRowOf<typename TypeParam::Keys> row;
    row.id = QUuid::createUuid();
    row.itemId = item;
    row.text = QStringLiteral("From the laptop");
    row.createdAt = row.updatedAt = Clock::now();
    this->observer.context().insert(TypeParam::makeNote(row, NoteAuthor {}));
    ASSERT_TRUE(this->observer.context().save().ok());
    this->observer.syncNow();

    const QString key = QLatin1String(TypeParam::noteWatermark);
    const std::optional<qint64> before
        = SyncWatermark(this->device.context(), this->device.defaults(), key).stored();
    const QByteArray noteRead = QStringLiteral("GET /rest/v1/%1_notes").arg(this->word()).toLatin1();
    this->proxy.setRule([noteRead](const QByteArray& line) {
        return line.startsWith(noteRead) ? LoopbackProxy::Mode::Answer500 : LoopbackProxy::Mode::Forward;
    });
    const QStringList failed = this->syncOnce();
    EXPECT_FALSE(failed.filter(QStringLiteral("Pull %1 notes").arg(this->word())).isEmpty());
    EXPECT_EQ(this->device.template find<Note>(row.id), nullptr);
    EXPECT_EQ(SyncWatermark(this->device.context(), this->device.defaults(), key).stored(), before)
        << "a failed read moves nothing";

    this->proxy.setRule({});
    this->syncOnce();
    ASSERT_NE(this->device.template find<Note>(row.id), nullptr);
    EXPECT_NE(SyncWatermark(this->device.context(), this->device.defaults(), key).stored(), before);
}

TYPED_TEST(DatedItemPushTest, AFailedReadOfOneChunkOfStepsLeavesThoseStepsForTheNextPullAndStoresTheRest)
{
    using Step = typename TypeParam::Step;
    // One item more than a read asks for at once: the steps come in two reads.
    const int count = SyncQueries::IdChunkSize + 1;
    const auto [items, steps] = this->itemsWithOneStep(count);

    const QByteArray stepRead = QStringLiteral("GET /rest/v1/%1_steps").arg(this->word()).toLatin1();
    const QByteArray failingItem = RecordCoding::uuidText(items.first()).toLatin1();
    this->proxy.setRule([stepRead, failingItem](const QByteArray& line) {
        return line.startsWith(stepRead) && line.contains(failingItem) ? LoopbackProxy::Mode::Answer500
                                                                       : LoopbackProxy::Mode::Forward;
    });
    const QStringList log = this->syncOnce();
    EXPECT_EQ(log.filter(QStringLiteral("Pull %1 steps").arg(this->word())).size(), 1)
        << log.join('\n').toStdString();
    EXPECT_EQ(this->device.template find<Step>(steps.first()), nullptr);
    const Result<int> stored = this->device.context().template fetchCount<Step>();
    ASSERT_TRUE(stored.ok());
    EXPECT_GT(*stored, 0) << "the other read's steps are stored";
    EXPECT_LT(*stored, count);

    this->proxy.setRule({});
    this->syncOnce();
    for (const QUuid& step : steps)
        EXPECT_NE(this->device.template find<Step>(step), nullptr);
}

TYPED_TEST(DatedItemPushTest, PulledStepsJoinTheirItemsAndAStepHeldHereIsUpdatedNotAddedAgain)
{
    using Item = typename TypeParam::Item;
    using Step = typename TypeParam::Step;
    // Steps in two reads, the items new to this store and then held by it.
    const auto [items, steps] = this->itemsWithOneStep(SyncQueries::IdChunkSize + 1);
    auto stepsOf = [this](const QUuid& item) {
        QList<QUuid> ids;
        for (const Step* step : this->device.template find<Item>(item)->steps())
            ids.append(step->localId());
        return ids;
    };
    this->syncOnce();
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(this->device.template find<Item>(items[i]), nullptr);
        EXPECT_EQ(stepsOf(items[i]), QList<QUuid> { steps[i] }) << "a new item's step is in its list";
    }

    Step* renamed = this->observer.template find<Step>(steps.last());
    renamed->setTitle(QStringLiteral("Renamed there"));
    renamed->setUpdatedAt(Clock::now());
    renamed->setPending(true);
    Step* added = this->observer.context().insert(
        std::make_unique<Step>(QUuid::createUuid(), items.first(), QStringLiteral("Added there"), 2));
    ASSERT_TRUE(this->observer.context().save().ok());
    this->observer.syncNow();
    this->syncOnce();
    EXPECT_EQ(this->device.template find<Step>(steps.last())->title(), "Renamed there");
    EXPECT_EQ(stepsOf(items.last()), QList<QUuid> { steps.last() });
    EXPECT_EQ(stepsOf(items.first()).size(), 2) << "a held item's new step joins its list";
    EXPECT_TRUE(stepsOf(items.first()).contains(added->localId()));
    EXPECT_EQ(this->device.template all<Step>().size(), steps.size() + 1) << "no step is stored twice";
}

TYPED_TEST(DatedItemPushTest, ANoticeTheServerDoesNotTakeLeavesTheCancellationSaved)
{
    const QUuid item = this->addItem(QStringLiteral("Picnic"))->localId();
    this->syncOnce();
    const QByteArray notice
        = QStringLiteral("POST /functions/v1/send-%1-cancellation").arg(this->word()).toLatin1();
    this->proxy.setRule([notice](const QByteArray& line) {
        return line.startsWith(notice) ? LoopbackProxy::Mode::Answer500 : LoopbackProxy::Mode::Forward;
    });
    LogCapture log;
    const auto cancelled = runToEnd(
        this->device.service().datedItems().cancel(TypeParam::itemKind, item, QStringLiteral("Rain")));
    ASSERT_TRUE(cancelled.ok()) << cancelled.error().description().toStdString();
    EXPECT_EQ(*cancelled, MailDelivery::NotSent) << "saved, mail not sent: neither success nor failure";
    EXPECT_TRUE(log.contains(QStringLiteral("Saved, mail not sent")));
    EXPECT_EQ(LiveBackend::queryDatabase(
                  QStringLiteral("SELECT cancelled_at IS NOT NULL FROM public.%1s WHERE id = '%2'")
                      .arg(this->word(), item.toString(QUuid::WithoutBraces))),
        QStringLiteral("t"));
}

} // namespace

namespace {

TYPED_TEST(DatedItemPushTest, AnEditMadeWhileTheUploadIsUnderWayStaysToBeSent)
{
    using Item = typename TypeParam::Item;
    const QUuid item = this->addItem(QStringLiteral("Draft"))->localId();
    const QByteArray upload = QStringLiteral("POST /rest/v1/%1s").arg(this->word()).toLatin1();
    DatedItemDevice& device = this->device;
    bool edited = false;
    this->proxy.setRule([&device, &edited, item, upload](const QByteArray& line) {
        if (line.startsWith(upload) && !edited) {
            Item* local = device.template find<Item>(item);
            local->setTitle(QStringLiteral("Edited meanwhile"));
            local->setUpdatedAt(Clock::now().addSecs(1));
            edited = device.context().save().ok();
        }
        return LoopbackProxy::Mode::Forward;
    });
    this->syncOnce();
    ASSERT_TRUE(edited);
    EXPECT_TRUE(this->template unsent<Item>(item)) << "the server holds the older copy";
    this->proxy.setRule({});
    this->syncOnce();
    EXPECT_FALSE(this->template unsent<Item>(item));
    EXPECT_EQ(LiveBackend::queryDatabase(QStringLiteral("SELECT title FROM public.%1s WHERE id = '%2'")
                                             .arg(this->word(), item.toString(QUuid::WithoutBraces))),
        QStringLiteral("Edited meanwhile"));
}

TYPED_TEST(DatedItemPushTest, AttendeesWithAnAddressOnlyAreInvitedWhenNobodyHasAnAccount)
{
    using Attendee = typename TypeParam::Attendee;
    const QUuid item = this->addItem(QStringLiteral("Garden party"))->localId();
    const QUuid guest = QUuid::createUuid();
    this->device.context().insert(
        std::make_unique<Attendee>(guest, item, std::nullopt, QStringLiteral("Guest"),
            QStringLiteral("garden@example.test"), std::nullopt, std::nullopt, std::nullopt));
    this->device.context().insert(std::make_unique<Attendee>(QUuid::createUuid(), item, std::nullopt,
        QStringLiteral("No address"), std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(this->device.context().save().ok());

    const AttendeeInvitations invited
        = runToEnd(this->device.service().datedItems().sendAttendeeInvitations(TypeParam::itemKind, item));
    EXPECT_EQ(invited.invited, 1) << "the unsent item went up first, then the e-mail";
    EXPECT_EQ(invited.failed, 0);
    EXPECT_EQ(this->device.template find<Attendee>(guest)->rsvpStatus(), "invited");
    EXPECT_EQ(
        LiveBackend::queryDatabase(
            QStringLiteral("SELECT body->>'recipients' FROM veyrune_meta.functions_outbox WHERE sender_id = "
                           "'%1' AND function_name = 'send-%2-invite'")
                .arg(this->account.userId.toString(QUuid::WithoutBraces), this->word())),
        QStringLiteral(R"(["garden@example.test"])"));
}

TYPED_TEST(DatedItemPushTest, AnAttendeeInvitationTheServerRefusesIsLoggedInItsKindsWords)
{
    LogCapture log;
    const BackendResult<QUuid> sent
        = runToEnd(DatedItemCalls<TypeParam>(this->device.context(), this->device.client())
                       .sendAttendeeInvitation(
                           QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("nobody@example.test")));
    ASSERT_FALSE(sent.ok()) << "the server holds no such item";
    const bool event = std::is_same_v<TypeParam, EventKind>;
    const QString line = event
        ? QStringLiteral("[Sync][ERROR] ❌ Failed to send event attendee invitation: ")
        : QStringLiteral("[Sync][ERROR] Failed to send appointment attendee invitation: ");
    EXPECT_TRUE(log.contains(line + sent.error().description())) << log.lines().join(u'\n').toStdString();
}

TYPED_TEST(DatedItemPushTest, StepsOfMoreItemsThanOneRequestNamesArriveAndDirectDeletionsStampTheirTime)
{
    using Step = typename TypeParam::Step;
    QJsonArray items;
    QJsonArray steps;
    const QString stamp = RecordCoding::dateText(Clock::now());
    for (int i = 0; i < 160; ++i) {
        const QString item = RecordCoding::uuidText(QUuid::createUuid());
        items.append(
            QJsonObject { { "id", item }, { "user_id", RecordCoding::uuidText(this->account.userId) },
                { "title", QStringLiteral("Item %1").arg(i) }, { "updated_at", stamp } });
        steps.append(QJsonObject { { "id", RecordCoding::uuidText(QUuid::createUuid()) },
            { this->word() + QStringLiteral("_id"), item }, { "title", QStringLiteral("Step %1").arg(i) },
            { "updated_at", stamp } });
    }
    BackendClient& other = this->observer.client();
    ASSERT_TRUE(runToEnd(
        other.from(this->word() + QStringLiteral("s")).upsert(items, QStringLiteral("id")).execute()));
    ASSERT_TRUE(runToEnd(
        other.from(this->word() + QStringLiteral("_steps")).upsert(steps, QStringLiteral("id")).execute()));
    this->syncOnce();
    const QList<Step*> pulled = this->device.template all<Step>();
    EXPECT_EQ(pulled.size(), 160) << "their ids went in chunks";

    const QUuid step = pulled.first()->localId();
    ASSERT_TRUE(
        runToEnd(this->device.service().datedItems().softDeleteItem(ItemKind::event, QUuid::createUuid()))
            .error()
            .code
        == u"PGRST116")
        << "a deletion that touched no row says so";
    const auto deleted
        = runToEnd(DatedItemCalls<TypeParam>(this->device.context(), this->device.client())
                       .softDeleteItem(QUuid(items.first().toObject().value(u"id").toString())));
    ASSERT_TRUE(deleted.ok()) << deleted.error().description().toStdString();
    EXPECT_EQ(LiveBackend::queryDatabase(
                  QStringLiteral("SELECT deleted_at = updated_at FROM public.%1s WHERE id = '%2'")
                      .arg(this->word(), items.first().toObject().value(u"id").toString())),
        QStringLiteral("t"))
        << "other devices' pulls of what changed see the deletion";
    EXPECT_NE(this->device.template find<Step>(step), nullptr);
}

} // namespace
