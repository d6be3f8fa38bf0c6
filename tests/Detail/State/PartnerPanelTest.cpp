#include "DetailStateFixture.h"

#include "Support/CaseName.h"
#include "Support/RunToEnd.h"

#include "Veyrune/Detail/State/PartnerPanel.h"
#include "Veyrune/Detail/State/PartnerWords.h"
#include "Veyrune/Models/LocalTask.h"

#include <QCoro/QCoroTimer>

#include <functional>
#include <memory>

// The accountability section over a scripted server: what the form sends,
// what a failure shows, which answers count, and the words of the feed.
namespace {

struct Invitation
{
    std::optional<QString> email;
    std::optional<QUuid> userId;
    QString role;
};

class ScriptedPartners : public PartnerService
{
public:
    QList<PartnerLink> partners;
    QList<PartnerEventRow> activity;
    bool refuse = false;
    bool refuseRemoval = false;
    QList<Invitation> invitations;
    QList<QUuid> removed;
    // Search answers arrive after these delays, in the order asked.
    QList<int> searchDelays;
    QStringList searched;
    // Held apart from the fake: a search still waiting when its test ends
    // answers after the fake is gone and must not write into it.
    std::shared_ptr<int> searchesAnswered = std::make_shared<int>(0);
    PartnerWords kindWords = PartnerWords::goal();

    PartnerWords words() const override { return kindWords; }

    // Partner lists answer after these delays, each the list as it was asked.
    QList<int> loadDelays;
    std::shared_ptr<int> loadsAnswered = std::make_shared<int>(0);

    QCoro::Task<BackendResult<QList<PartnerLink>>> fetchPartners() override
    {
        if (refuse)
            co_return BackendError::network(BackendError::NotConnectedCode, QStringLiteral("offline"));
        // A copy: the server keeps its list for the next read.
        QList<PartnerLink> asked(partners);
        if (!loadDelays.isEmpty()) {
            const std::shared_ptr<int> answered = loadsAnswered;
            QTimer timer;
            timer.start(loadDelays.takeFirst());
            co_await timer;
            ++*answered;
        }
        co_return asked;
    }
    QCoro::Task<BackendResult<QList<PartnerEventRow>>> fetchActivity(int limit) override
    {
        co_return activity.mid(0, limit);
    }
    // What a forced sync does to the item (a push that lands, or none).
    std::function<void()> onSend;
    int itemSends = 0;
    QCoro::Task<void> sendItem() override
    {
        ++itemSends;
        if (onSend)
            onSend();
        co_return;
    }
    QCoro::Task<BackendResult<void>> invite(
        std::optional<QString> email, std::optional<QUuid> userId, QString role) override
    {
        if (refuse)
            co_return BackendError::fromHttp(400, "{\"message\":\"no\"}");
        invitations.append({ email, userId, role });
        co_return BackendResult<void> {};
    }
    QCoro::Task<BackendResult<void>> nudge(QUuid) override { co_return BackendResult<void> {}; }
    QCoro::Task<BackendResult<void>> remove(QUuid userId) override
    {
        if (refuse || refuseRemoval)
            co_return BackendError::network(BackendError::NotConnectedCode, QStringLiteral("offline"));
        removed.append(userId);
        co_return BackendResult<void> {};
    }
    QCoro::Task<BackendResult<QList<ProfileRow>>> search(QString text) override
    {
        searched.append(text);
        const std::shared_ptr<int> answered = searchesAnswered;
        QTimer timer;
        timer.start(searchDelays.isEmpty() ? 0 : searchDelays.takeFirst());
        co_await timer;
        ++*answered;
        co_return QList<ProfileRow> { ProfileRow {
            QUuid::createUuid(), text, std::nullopt, true, std::nullopt } };
    }
    // The profiles the user may read; each ask is kept.
    QList<ProfileRecord> readable;
    QList<QList<QUuid>> profilesAsked;
    QCoro::Task<BackendResult<QList<ProfileRecord>>> profiles(QList<QUuid> ids) override
    {
        profilesAsked.append(ids);
        QList<ProfileRecord> found;
        for (const ProfileRecord& profile : readable)
            if (ids.contains(profile.id))
                found.append(profile);
        co_return found;
    }
};

PartnerLink partner(const char* name, const char* email, const char* status = "active")
{
    PartnerLink link;
    link.id = QUuid::createUuid();
    link.userId = QUuid::createUuid();
    if (name)
        link.displayName = QString::fromLatin1(name);
    if (email)
        link.email = QString::fromLatin1(email);
    link.role = QStringLiteral("editor");
    link.status = QString::fromLatin1(status);
    return link;
}

class Partners : public DetailStateTest
{
protected:
    Partners()
    {
        auto scripted = std::make_unique<ScriptedPartners>();
        server = scripted.get();
        panel = std::make_unique<PartnerPanel>(*state, std::move(scripted));
    }

    ScriptedPartners* server;
    std::unique_ptr<PartnerPanel> panel;
};

// The owner is no partner of their own item: a partner's feed names them
// from their profile, once, instead of "Unknown User"; someone whose
// profile cannot be read stays unknown.
TEST_F(Partners, TheFeedNamesPeopleWhoAreNoPartnerFromTheirProfiles)
{
    const QUuid me = QUuid::createUuid();
    ui.signInOffline(me);
    const PartnerLink bo = partner("Bo", "bo@example.test");
    server->partners = { bo };
    const QUuid owner = QUuid::createUuid();
    const QUuid stranger = QUuid::createUuid();
    server->readable = { ProfileRecord { owner, QStringLiteral("Olga Owner"), std::nullopt, std::nullopt } };
    PartnerEventRow nudge;
    nudge.type = QStringLiteral("nudge");
    nudge.actorUserId = owner;
    nudge.targetUserId = me;
    PartnerEventRow removal;
    removal.type = QStringLiteral("partner_removed");
    removal.actorUserId = bo.userId;
    removal.payload
        = RecordCoding::StringMap { { QStringLiteral("removed_user_id"), RecordCoding::uuidText(stranger) } };
    server->activity = { nudge, removal };

    runToEnd(panel->load());
    EXPECT_EQ(panel->activityText(nudge), u"Olga Owner nudged you");
    EXPECT_EQ(panel->activityText(removal), u"Bo removed Unknown User");
    ASSERT_EQ(server->profilesAsked.size(), 1);
    EXPECT_EQ(server->profilesAsked[0], (QList<QUuid> { owner, stranger })) << "neither me nor a partner";

    runToEnd(panel->load());
    EXPECT_EQ(server->profilesAsked.size(), 2) << "only the one still unknown";
    EXPECT_EQ(server->profilesAsked[1], QList<QUuid> { stranger });
}

TEST_F(Partners, OnlyLivePartnersAreListedAndAFailedLoadKeepsTheList)
{
    server->partners
        = { partner("Ann", nullptr), partner("Bo", nullptr, "pending"), partner("Cy", nullptr, "ACCEPTED") };
    runToEnd(panel->load());
    ASSERT_EQ(panel->partners().size(), 2);
    EXPECT_EQ(panel->partners()[1].displayName, "Cy");
    server->refuse = true;
    runToEnd(panel->loadPartners());
    EXPECT_EQ(panel->partners().size(), 2);
    EXPECT_FALSE(panel->isLoadingPartners());
}

TEST_F(Partners, InvitationsSendTheRoleAndSayWhatHappened)
{
    EXPECT_EQ(panel->role(), 2) << "a goal's invitation starts as a participant's";
    const QStringList sent { "VIEWER", "COACH", "editor" };
    for (int role = 0; role < 3; ++role) {
        panel->setRole(role);
        EXPECT_EQ(panel->roleText(), sent[role]);
    }

    panel->setInviteText(QStringLiteral("  Ann@Example.TEST "));
    panel->setRole(1);
    runToEnd(panel->sendInvite());
    ASSERT_EQ(server->invitations.size(), 1);
    EXPECT_EQ(server->invitations[0].email, "ann@example.test");
    EXPECT_EQ(server->invitations[0].role, "COACH");
    EXPECT_TRUE(panel->inviteSucceeded());
    EXPECT_EQ(panel->inviteText(), QString());
    EXPECT_EQ(panel->role(), 1) << "the role stays chosen";

    server->refuse = true;
    panel->setInviteText(QStringLiteral("bo@example.test"));
    runToEnd(panel->sendInvite());
    EXPECT_EQ(panel->inviteError(), "Failed to send invite.");
    EXPECT_FALSE(panel->inviteSucceeded());
    EXPECT_EQ(panel->inviteText(), "bo@example.test");
}

// A goal made a moment ago goes to the server before its invitation; where
// it could not, the failure says so instead of a bare "Failed".
TEST_F(Partners, AnUnsentItemIsSentBeforeItsInvitationAndAFailureSaysWhy)
{
    panel->setInviteText(QStringLiteral("ann@example.test"));
    runToEnd(panel->sendInvite());
    EXPECT_EQ(server->itemSends, 0) << "an item the server has is not sent again first";

    goal->setPending(true);
    ASSERT_TRUE(ui.context().save().ok());
    server->onSend = [this] {
        EXPECT_EQ(server->invitations.size(), 1) << "the item goes before the invitation";
        goal->setPending(false);
    };
    panel->setInviteText(QStringLiteral("bo@example.test"));
    runToEnd(panel->sendInvite());
    EXPECT_EQ(server->itemSends, 1);
    ASSERT_EQ(server->invitations.size(), 2);
    EXPECT_TRUE(panel->inviteSucceeded());

    struct Case
    {
        const char* name;
        std::function<QCoro::Task<void>()> invite;
    };
    const ProfileRow dana { QUuid::createUuid(), QStringLiteral("Dana"), std::nullopt, true, std::nullopt };
    const QList<Case> cases {
        { "typed address",
            [this] {
                panel->setInviteText(QStringLiteral("cy@example.test"));
                return panel->sendInvite();
            } },
        { "found by name", [this, dana] { return panel->inviteProfile(dana); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goal->setPending(true);
        ASSERT_TRUE(ui.context().save().ok());
        server->onSend = nullptr;
        server->refuse = true;
        runToEnd(c.invite());
        EXPECT_EQ(panel->inviteError(),
            "The goal hasn't reached the server yet: check your connection and try again.");
        EXPECT_FALSE(panel->inviteSucceeded());
    }

    goal->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    runToEnd(panel->sendInvite());
    EXPECT_EQ(panel->inviteError(), "Failed to send invite.")
        << "a goal on the server failed for another reason";
}

TEST_F(Partners, SomeoneFoundByNameIsInvitedByAccountNotSilentlyDropped)
{
    const ProfileRow byName { QUuid::createUuid(), QStringLiteral("Dana"), std::nullopt, true, std::nullopt };
    const ProfileRow byAddress { QUuid::createUuid(), QStringLiteral("Eve"),
        QStringLiteral("Eve@Example.test"), true, std::nullopt };
    runToEnd(panel->inviteProfile(byName));
    runToEnd(panel->inviteProfile(byAddress));
    ASSERT_EQ(server->invitations.size(), 2);
    EXPECT_EQ(server->invitations[0].email, std::nullopt);
    EXPECT_EQ(server->invitations[0].userId, byName.id);
    EXPECT_EQ(server->invitations[1].email, "eve@example.test");
    EXPECT_EQ(server->invitations[1].userId, std::nullopt);

    server->refuse = true;
    panel->setSearchMenuOpen(true);
    runToEnd(panel->inviteProfile(byName));
    EXPECT_EQ(panel->inviteError(), "Failed to send invite.");
    EXPECT_FALSE(panel->isSearchMenuOpen());
}

TEST_F(Partners, OnlyTheLatestSearchCounts)
{
    server->searchDelays = { 60, 0 };
    panel->setInviteText(QStringLiteral("an"));
    panel->setInviteText(QStringLiteral("ann"));
    EXPECT_TRUE(panel->isSearching());
    // The first search answers last; its late answer must not replace the second's.
    ASSERT_TRUE(Ui::waitUntil([&] { return *server->searchesAnswered == 2; }, 2000));
    Ui::settle();
    EXPECT_FALSE(panel->isSearching());
    ASSERT_EQ(panel->searchResults().size(), 1);
    EXPECT_EQ(panel->searchResults()[0].displayName, "ann");
    panel->setInviteText(QStringLiteral("   "));
    EXPECT_TRUE(panel->searchResults().isEmpty());
    EXPECT_EQ(server->searched, (QStringList { "an", "ann" })) << "blank text asks nobody";
}

TEST_F(Partners, AnOlderPartnerListAnsweringLastIsDropped)
{
    server->loadDelays = { 60, 0 };
    server->partners = { partner("Ann", nullptr) };
    auto older = panel->loadPartners();
    server->partners = { partner("Ann", nullptr), partner("Bo", nullptr) };
    auto newer = panel->loadPartners();
    ASSERT_TRUE(Ui::waitUntil([&] { return *server->loadsAnswered == 2; }, 2000));
    Ui::settle();
    ASSERT_EQ(panel->partners().size(), 2) << "the list asked last stands";
    EXPECT_FALSE(panel->isLoadingPartners());
}

TEST_F(Partners, ARefusedRemovalPutsTheRowBackAtTheEnd)
{
    server->partners = { partner("Ann", nullptr), partner("Bo", nullptr) };
    runToEnd(panel->loadPartners());
    const PartnerLink ann = panel->partners()[0];
    server->refuse = true;
    QStringList failures;
    QObject::connect(panel.get(), &PartnerPanel::failed, [&](const QString& text) { failures.append(text); });
    runToEnd(panel->remove(ann));
    ASSERT_EQ(panel->partners().size(), 2);
    EXPECT_EQ(panel->partners().last().displayName, "Ann");
    EXPECT_EQ(failures, QStringList { "Ann could not be removed." });
    EXPECT_EQ(panel->removeLabel(ann), "Remove");
}

TEST_F(Partners, AnotherKindsRolesWordsAndRulesComeThroughItsService)
{
    auto scripted = std::make_unique<ScriptedPartners>();
    ScriptedPartners* contributors = scripted.get();
    contributors->kindWords.roles = { { QStringLiteral("Viewer"), QStringLiteral("viewer") },
        { QStringLiteral("Contributor"), QStringLiteral("contributor") } };
    contributors->kindWords.initialRole = 1;
    contributors->kindWords.inviteFailed = QStringLiteral("Failed to send invitation.");
    contributors->kindWords.removal = PartnerWords::Removal::reload;
    contributors->kindWords.hasActivity = false;
    contributors->partners = { partner("Ann", nullptr), partner("Bo", nullptr) };
    contributors->activity = { PartnerEventRow {} };
    PartnerPanel event(*state, std::move(scripted));

    runToEnd(event.load());
    ASSERT_EQ(event.partners().size(), 2);
    EXPECT_TRUE(event.activity().isEmpty()) << "a kind without a feed reads none";
    EXPECT_EQ(event.roleText(), "contributor");
    event.setRole(5);
    EXPECT_EQ(event.role(), 1) << "no such role";

    contributors->refuseRemoval = true;
    runToEnd(event.remove(event.partners()[0]));
    ASSERT_EQ(event.partners().size(), 2);
    EXPECT_EQ(event.partners()[0].displayName, "Ann") << "the list is read again, in the server's order";

    contributors->refuse = true;
    event.setInviteText(QStringLiteral("cy@example.test"));
    runToEnd(event.sendInvite());
    EXPECT_EQ(event.inviteError(), "Failed to send invitation.");
}

TEST_F(Partners, ATaskSendsItsRolesAndReadsItsListAgainAfterARemoval)
{
    auto scripted = std::make_unique<ScriptedPartners>();
    ScriptedPartners* contributors = scripted.get();
    contributors->kindWords = PartnerWords::task();
    contributors->partners = { partner("Ann", nullptr), partner("Bo", nullptr) };
    PartnerPanel task(*state, std::move(scripted));
    EXPECT_EQ(task.words().helpTitle, "Contributor Roles");
    EXPECT_EQ(task.role(), 2) << "a task's invitation starts as a participant's";
    const QStringList sent { "VIEWER", "COACH", "editor" };
    for (int role = 0; role < 3; ++role) {
        task.setRole(role);
        EXPECT_EQ(task.roleText(), sent[role]);
    }

    runToEnd(task.loadPartners());
    const PartnerLink ann = task.partners()[0];
    // The server took Ann away and meanwhile Cy accepted: the card shows the server's list.
    contributors->partners = { partner("Bo", nullptr), partner("Cy", nullptr) };
    runToEnd(task.remove(ann));
    EXPECT_EQ(contributors->removed, QList<QUuid> { ann.userId });
    ASSERT_EQ(task.partners().size(), 2);
    EXPECT_EQ(task.partners()[1].displayName, "Cy");
}

// An event's removal keeps the row until the server's list comes back without
// it, then reads the feed again, where the removal now stands.
TEST_F(Partners, AnEventsRemovalKeepsTheRowUntilTheReloadAndThenReadsTheFeed)
{
    auto scripted = std::make_unique<ScriptedPartners>();
    ScriptedPartners* contributors = scripted.get();
    contributors->kindWords = PartnerWords::datedItem(QStringLiteral("event"));
    contributors->partners = { partner("Ann", nullptr), partner("Bo", nullptr) };
    PartnerPanel event(*state, std::move(scripted));
    runToEnd(event.load());
    ASSERT_TRUE(event.activity().isEmpty());
    const PartnerLink ann = event.partners()[0];

    contributors->partners = { partner("Bo", nullptr) };
    PartnerEventRow removal;
    removal.type = QStringLiteral("partner_removed");
    contributors->activity = { removal };
    QList<qsizetype> shownWhileWaiting;
    const auto watch = QObject::connect(&event, &PartnerPanel::changed, [&] {
        if (contributors->removed.isEmpty())
            shownWhileWaiting.append(event.partners().size());
    });
    runToEnd(event.remove(ann));
    QObject::disconnect(watch);
    EXPECT_FALSE(shownWhileWaiting.contains(1)) << "the row stays while the server answers";
    ASSERT_EQ(event.partners().size(), 1);
    EXPECT_EQ(event.partners()[0].displayName, "Bo");
    EXPECT_EQ(event.activity().size(), 1) << "the feed is read after the partners";

    contributors->refuseRemoval = true;
    QStringList failures;
    QObject::connect(&event, &PartnerPanel::failed, [&](const QString& text) { failures.append(text); });
    runToEnd(event.remove(event.partners()[0]));
    ASSERT_EQ(event.partners().size(), 1) << "a refused removal leaves the row where it was";
    EXPECT_EQ(failures, QStringList { "Bo could not be removed." });
}

// The task's invitation form shows only to those the server lets invite:
// the task's owner and its coaches.
TEST_F(Partners, OnATaskOnlyTheOwnerAndCoachesSeeTheInvitationForm)
{
    auto* task = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Renew"), std::nullopt);
    DetailState taskState(
        ui.env(), ItemKind::task, task->localId(), DetailState::lookupOf<LocalTask>(ItemKind::task));
    auto scripted = std::make_unique<ScriptedPartners>();
    scripted->kindWords = PartnerWords::task();
    PartnerPanel contributors(taskState, std::move(scripted));
    const struct
    {
        const char* who;
        bool shared;
        std::optional<QString> role;
        bool shown;
    } cases[] = { { "owner", false, std::nullopt, true }, { "coach", true, QStringLiteral("coach"), true },
        { "viewer", true, QStringLiteral("viewer"), false },
        { "editor", true, QStringLiteral("editor"), false },
        { "participant", true, QStringLiteral("participant"), false },
        { "mentor", true, QStringLiteral("mentor"), false }, { "no role", true, std::nullopt, false } };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.who);
        task->setIsShared(entry.shared);
        task->setPartnerRole(entry.role);
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
        EXPECT_EQ(contributors.mayInvite(), entry.shown);
    }
}

// Whatever is typed goes to the server, trimmed: a name too, since only the
// server knows whom it can invite. Events and appointments keep the typed
// case; goals lower-case it.
TEST_F(Partners, TypedTextGoesOutTrimmedInTheCaseTheKindSends)
{
    auto scripted = std::make_unique<ScriptedPartners>();
    ScriptedPartners* eventServer = scripted.get();
    eventServer->kindWords = PartnerWords::datedItem(QStringLiteral("event"));
    PartnerPanel event(*state, std::move(scripted));
    const struct
    {
        const char* typed;
        const char* goalSends;
        const char* eventSends;
    } cases[] = { { " Ann@Example.TEST ", "ann@example.test", "Ann@Example.TEST" },
        { "Ann Lee\n", "ann lee", "Ann Lee" }, { "ann@example", "ann@example", "ann@example" } };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.typed);
        server->invitations.clear();
        eventServer->invitations.clear();
        panel->setInviteText(QString::fromLatin1(entry.typed));
        event.setInviteText(QString::fromLatin1(entry.typed));
        runToEnd(panel->sendInvite());
        runToEnd(event.sendInvite());
        ASSERT_EQ(server->invitations.size(), 1);
        ASSERT_EQ(eventServer->invitations.size(), 1);
        EXPECT_EQ(server->invitations[0].email, QString::fromLatin1(entry.goalSends));
        EXPECT_EQ(eventServer->invitations[0].email, QString::fromLatin1(entry.eventSends));
        EXPECT_TRUE(event.inviteSucceeded());
    }

    // The server refuses a name it cannot invite: the form says so and keeps the text.
    eventServer->refuse = true;
    event.setInviteText(QStringLiteral("Ann Lee"));
    runToEnd(event.sendInvite());
    EXPECT_EQ(event.inviteError(), "Failed to send invitation.");
    EXPECT_EQ(event.inviteText(), "Ann Lee");

    // Someone found by their address is invited by it, as the kind sends it.
    eventServer->refuse = false;
    eventServer->invitations.clear();
    runToEnd(event.inviteProfile(ProfileRow {
        QUuid::createUuid(), QStringLiteral("Eve"), QStringLiteral("Eve@Example.test"), true, {} }));
    ASSERT_EQ(eventServer->invitations.size(), 1);
    EXPECT_EQ(eventServer->invitations[0].email, "Eve@Example.test");
}

// A feed line's time in the named words: a day, a week, a month or a year
// back by name, more of them counted.
TEST(FeedTime, SaysHowLongAgoInNamedWords)
{
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));
    const PinnedClock pinned(now);
    const struct
    {
        const char* name;
        std::optional<QDateTime> when;
        QString text;
    } cases[] = {
        { "none", std::nullopt, "" },
        { "minutes", now.addSecs(-5 * 60), "5 minutes ago" },
        { "yesterday", now.addDays(-1), "yesterday" },
        { "days", now.addDays(-3), "3 days ago" },
        { "a_week", now.addDays(-8), "last week" },
        { "weeks", now.addDays(-21), "3 weeks ago" },
        { "a_month", now.addDays(-35), "last month" },
        { "months", now.addMonths(-2), "2 months ago" },
        { "a_year", now.addMonths(-13), "last year" },
        { "years", now.addYears(-3), "3 years ago" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PartnerPanel::relativeTimeText(c.when), c.text) << c.name;
}

struct FeedCase
{
    std::string name;
    QString type;
    std::optional<RecordCoding::StringMap> payload;
    bool byMe;
    QString text;
    QString icon;
};

class FeedText : public Partners, public testing::WithParamInterface<FeedCase>
{ };

TEST_P(FeedText, WordsOfOneRow)
{
    const QUuid me = QUuid::createUuid();
    ui.signInOffline(me);
    PartnerLink bo = partner(nullptr, "Bo@Example.test");
    bo.userId = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    server->partners = { bo, partner("Cy", "cy@example.test") };
    runToEnd(panel->loadPartners());
    const FeedCase& c = GetParam();
    PartnerEventRow row;
    row.type = c.type;
    row.payload = c.payload;
    row.actorUserId = c.byMe ? me : bo.userId;
    EXPECT_EQ(panel->activityText(row), c.text);
    EXPECT_EQ(PartnerPanel::activityIcon(c.type), c.icon);
}

INSTANTIATE_TEST_SUITE_P(Table, FeedText,
    testing::Values(
        FeedCase { "nudge", QStringLiteral("nudge"), std::nullopt, true, "You sent a nudge", "bell.badge" },
        FeedCase { "nudge_by_a_partner", QStringLiteral("nudge"), std::nullopt, false,
            "Bo@Example.test sent a nudge", "bell.badge" },
        FeedCase { "invite_without_payload", QStringLiteral("invite_sent"), std::nullopt, true,
            "You sent an invitation", "envelope" },
        FeedCase { "invite_by_names", QStringLiteral("invite_sent"),
            RecordCoding::StringMap { { "inviter_name", "Ann" }, { "invitee_name", "Dee" } }, true,
            "Ann invited Dee", "envelope" },
        FeedCase { "invite_to_partner_address_any_case", QStringLiteral("invite_sent"),
            RecordCoding::StringMap { { "inviter_name", "Ann" }, { "email", "CY@example.TEST" } }, true,
            "You invited Cy", "envelope" },
        FeedCase { "invite_to_unknown_address", QStringLiteral("invite_sent"),
            RecordCoding::StringMap { { "email", "X@Y.test" } }, false, "Bo@Example.test invited X@Y.test",
            "envelope" },
        FeedCase { "attendee_invite_to_address", QStringLiteral("attendee_invite_sent"),
            RecordCoding::StringMap { { "invitee_email", "dee@example.test" } }, false,
            "Attendee invitation sent to dee@example.test", "envelope.badge.person.crop" },
        FeedCase { "attendee_invite_without_address", QStringLiteral("attendee_invite_sent"), std::nullopt,
            true, "Attendee invitation sent", "envelope.badge.person.crop" },
        FeedCase { "removed_bad_id", QStringLiteral("partner_removed"),
            RecordCoding::StringMap { { "removed_user_id", "not-a-uuid" } }, false,
            "Bo@Example.test removed a partner", "person.badge.minus" },
        FeedCase { "removed_by_id", QStringLiteral("partner_removed"),
            RecordCoding::StringMap { { "removed_user_id", "11111111-2222-3333-4444-555555555555" } }, true,
            "You removed Bo@Example.test", "person.badge.minus" },
        FeedCase {
            "capitalised_type_is_other", QStringLiteral("Nudge"), std::nullopt, true, "Activity", "clock" },
        FeedCase { "message", QStringLiteral("cheer"), RecordCoding::StringMap { { "message", "" } }, true,
            "", "clock" }),
    CaseName());

// The people-found popover of each kind: how far its rows stand from its
// edges and from each other (a goal's stand 10 further in at the sides).
TEST(PeopleFound, EachKindStandsItsRowsApart)
{
    const struct
    {
        const char* kind;
        PartnerWords words;
        QMargins padding;
        int spacing;
    } cases[] = {
        { "goal", PartnerWords::goal(), QMargins(22, 12, 22, 12), 8 },
        { "task", PartnerWords::task(), QMargins(12, 12, 12, 12), 8 },
        { "event", PartnerWords::datedItem(QStringLiteral("event")), QMargins(12, 12, 12, 12), 8 },
        { "appointment", PartnerWords::datedItem(QStringLiteral("appointment")), QMargins(12, 12, 12, 12),
            8 },
        { "habit", PartnerWords::habit(), QMargins(12, 12, 12, 12), 8 },
        { "odyssey", PartnerWords::odyssey(), QMargins(12, 12, 12, 12), 8 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(row.words.searchPadding, row.padding);
        EXPECT_EQ(row.words.searchSpacing, row.spacing);
    }
}

} // namespace
