#include "Shell/ShellInstallation.h"
#include "Sync/SyncTestSupport.h"

#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/App/RootGate.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Shell/VeyruneApp.h"
#include "Veyrune/Sync/StoreAccount.h"
#include "Veyrune/Sync/SyncService.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

#include <gtest/gtest.h>

#include <libpq-fe.h>

// Whose a computer's store is, on the whole program against the local
// backend: signing out on one computer leaves the account's other computers
// signed in; a session the server ended elsewhere, or an account deleted,
// takes the computer to the sign-in screen, naming the work it could not send
// before anything of it is wiped; and another account signing in there never
// meets that work, on the screen or on the server.
namespace {

QString text(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces);
}

// Every session of the account ends, as "sign out on all devices" does.
void signOutEverywhere(const TestAccount& account)
{
    TestDevice elsewhere;
    elsewhere.signIn(account);
    const std::optional<Session> session = elsewhere.client().auth().currentSession();
    ASSERT_TRUE(session);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(TestBackend::require().url + QStringLiteral("/auth/v1/logout")));
    request.setRawHeader("apikey", TestBackend::require().anonKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + session->accessToken.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QByteArrayLiteral("{}"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 20'000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 204);
    reply->deleteLater();
}

void deleteAccount(const TestAccount& account)
{
    PGconn* connection = PQconnectdb(TestBackend::require().databaseUrl.toUtf8().constData());
    const QByteArray id = text(account.userId).toUtf8();
    const char* values[] = { id.constData() };
    PGresult* result = PQexecParams(
        connection, "DELETE FROM auth.users WHERE id = $1::uuid", 1, nullptr, values, nullptr, nullptr, 0);
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
}

// The goal titles the account reaches on the server, as another computer of its sees them.
QStringList serverGoalTitles(const TestAccount& account)
{
    TestDevice other;
    other.signIn(account);
    const auto rows
        = runToEnd(other.client().from(QStringLiteral("goals")).select(QStringLiteral("title")).execute());
    EXPECT_TRUE(rows.ok());
    QStringList titles;
    if (rows.ok() && rows->isArray())
        for (const QJsonValue row : rows->toArray())
            titles.append(row.toObject().value(QStringLiteral("title")).toString());
    return titles;
}

class StoreAccountRoadTest : public testing::Test
{
protected:
    VeyruneApp& program() { return computer.program(); }

    void signIn(ShellInstallation& installation, const TestAccount& account)
    {
        ASSERT_TRUE(installation.signInThroughTheWindow(account.email, account.password));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                SyncService* sync = installation.program().gate().syncService();
                return sync && sync->isInitialSyncComplete() && !sync->isSyncing();
            },
            20'000));
    }

    QStringList storedGoalTitles()
    {
        QStringList titles;
        const Result<QList<LocalGoal*>> goals = computer.context().fetch<LocalGoal>();
        EXPECT_TRUE(goals.ok());
        if (goals)
            for (LocalGoal* goal : *goals)
                titles.append(goal->title());
        return titles;
    }

    // A goal made here that no sync has sent yet.
    void makeUnsentGoal(const QString& title)
    {
        program().gate().stopPolling();
        computer.context().create<LocalGoal>(QUuid::createUuid(), title, std::nullopt);
        ASSERT_TRUE(computer.context().save().ok());
    }

    // The program's next sync meets the ended session, and the question or
    // notice it brings has been answered.
    void syncIntoTheEndedSession(qsizetype questionsBefore)
    {
        // A sync of the program's own may have met it first.
        if (SyncService* sync = program().gate().syncService())
            runToEnd(sync->sync(SyncService::Force::Yes));
        ASSERT_TRUE(computer.waitForScreen(QStringLiteral("authView")));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return computer.prompter.askedQuestions().size() > questionsBefore; }, 20'000));
        Ui::settle();
    }

    const Prompter::Question& lastQuestion() { return computer.prompter.askedQuestions().last(); }

    // Started again, the next account is asked a second time, removes the
    // first one's unsent goal and signs in: it starts from an empty store,
    // and neither account's server holds the goal.
    void removeTheGoalAndSignInTheNextAccountAfterARestart()
    {
        computer.stop();
        computer.start();
        ASSERT_TRUE(computer.waitForScreen(QStringLiteral("authView")));
        computer.prompter.answerChoice(1); // Remove Them and Sign In
        signIn(computer, next);
        ASSERT_EQ(computer.prompter.askedQuestions().size(), 2);
        EXPECT_TRUE(lastQuestion().text.contains(u"Plan the trip"));
        EXPECT_TRUE(storedGoalTitles().isEmpty());
        EXPECT_EQ(StoreAccount::of(computer.context()), next.userId);
        EXPECT_TRUE(serverGoalTitles(next).isEmpty())
            << "the first account's goal never reaches the next one";
        EXPECT_TRUE(serverGoalTitles(first).isEmpty());
    }

    TestAccount first = TestAccount::create();
    TestAccount next = TestAccount::create();
    ShellInstallation computer { QUrl(TestBackend::require().url), std::make_shared<MemorySessionStore>() };
};

TEST_F(StoreAccountRoadTest, SigningOutHereLeavesTheOtherComputerSignedIn)
{
    ShellInstallation laptop { QUrl(TestBackend::require().url), std::make_shared<MemorySessionStore>() };
    computer.start();
    laptop.start();
    signIn(computer, first);
    signIn(laptop, first);

    laptop.program().commands().signOut.trigger();
    ASSERT_TRUE(laptop.waitForScreen(QStringLiteral("authView")));

    // The computer's session renews and its work still reaches the server.
    const auto renewed = runToEnd(computer.backend().auth().refreshSession());
    EXPECT_TRUE(renewed.ok()) << renewed.error().description().toStdString();
    computer.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Still here"), std::nullopt);
    ASSERT_TRUE(computer.context().save().ok());
    runToEnd(program().gate().syncService()->sync(SyncService::Force::Yes));
    EXPECT_EQ(computer.screenName(), u"contentView");
    EXPECT_EQ(serverGoalTitles(first), QStringList { "Still here" });
}

TEST_F(StoreAccountRoadTest, ASessionEndedElsewhereKeepsItsWorkForTheSameAccountOnly)
{
    computer.start();
    signIn(computer, first);
    signOutEverywhere(first);
    makeUnsentGoal(QStringLiteral("Plan the trip"));
    if (HasFatalFailure())
        return;

    computer.prompter.answerChoice(0); // Keep Them
    syncIntoTheEndedSession(0);
    ASSERT_EQ(computer.prompter.askedQuestions().size(), 1);
    EXPECT_EQ(lastQuestion().title, u"Signed Out");
    EXPECT_TRUE(lastQuestion().text.contains(u"Plan the trip")) << lastQuestion().text.toStdString();
    EXPECT_EQ(storedGoalTitles(), QStringList { "Plan the trip" });
    EXPECT_EQ(StoreAccount::of(computer.context()), first.userId);

    // After a restart the next person signs in: the first account's work is
    // named, and Cancel leaves it where it is, nobody signed in.
    computer.stop();
    computer.start();
    ASSERT_TRUE(computer.waitForScreen(QStringLiteral("authView")));
    computer.prompter.answerChoice(0); // Cancel
    ASSERT_TRUE(computer.submitSignIn(next.email, next.password));
    ASSERT_TRUE(QTest::qWaitFor([&] { return computer.prompter.askedQuestions().size() == 2; }, 20'000));
    EXPECT_EQ(lastQuestion().buttons.last().text, u"Remove Them and Sign In");
    EXPECT_TRUE(lastQuestion().text.contains(u"Plan the trip"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !computer.backend().auth().currentUser(); }, 20'000));
    EXPECT_EQ(computer.screenName(), u"authView");
    EXPECT_EQ(storedGoalTitles(), QStringList { "Plan the trip" });

    // Its own account signs in again and sends it.
    signIn(computer, first);
    EXPECT_EQ(serverGoalTitles(first), QStringList { "Plan the trip" });
    EXPECT_TRUE(serverGoalTitles(next).isEmpty());
}

TEST_F(StoreAccountRoadTest, AnotherAccountStartsFromAnEmptyStoreOnceTheFirstAccountsWorkWasNamed)
{
    computer.start();
    signIn(computer, first);
    signOutEverywhere(first);
    makeUnsentGoal(QStringLiteral("Plan the trip"));
    if (HasFatalFailure())
        return;
    computer.prompter.answerChoice(0); // Keep Them
    syncIntoTheEndedSession(0);

    removeTheGoalAndSignInTheNextAccountAfterARestart();
}

TEST_F(StoreAccountRoadTest, ASessionEndedElsewhereWithNothingUnsentIsToldAndWiped)
{
    computer.start();
    signIn(computer, first);
    signOutEverywhere(first);

    computer.prompter.answerChoice(0); // OK
    syncIntoTheEndedSession(0);
    EXPECT_EQ(lastQuestion().title, u"Signed Out");
    EXPECT_EQ(lastQuestion().buttons.size(), 1);
    EXPECT_TRUE(storedGoalTitles().isEmpty());
    EXPECT_EQ(StoreAccount::of(computer.context()), std::nullopt);
}

// The account deleted while the program ran, and while it was closed.
TEST_F(StoreAccountRoadTest, ADeletedAccountIsToldAndItsUnsentWorkNamedBeforeTheWipe)
{
    for (const bool restart : { false, true }) {
        SCOPED_TRACE(restart ? "deleted while closed" : "deleted while running");
        const TestAccount gone = TestAccount::create();
        ShellInstallation installation { QUrl(TestBackend::require().url),
            std::make_shared<MemorySessionStore>() };
        installation.start();
        signIn(installation, gone);
        installation.program().gate().stopPolling();
        installation.context().create<LocalGoal>(
            QUuid::createUuid(), QStringLiteral("Write the will"), std::nullopt);
        ASSERT_TRUE(installation.context().save().ok());
        if (restart)
            installation.stop();
        deleteAccount(gone);
        installation.prompter.answerChoice(0); // Remove Them
        if (restart)
            installation.start();
        else if (SyncService* sync = installation.program().gate().syncService())
            runToEnd(sync->sync(SyncService::Force::Yes));
        ASSERT_TRUE(installation.waitForScreen(QStringLiteral("authView")));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !installation.prompter.askedQuestions().isEmpty(); }, 20'000));
        const Prompter::Question& asked = installation.prompter.askedQuestions().last();
        EXPECT_EQ(asked.title, u"Account Deleted");
        EXPECT_TRUE(asked.text.contains(u"Write the will")) << asked.text.toStdString();
        const Result<QList<LocalGoal*>> left = installation.context().fetch<LocalGoal>();
        ASSERT_TRUE(left.ok());
        EXPECT_TRUE(left->isEmpty());
        EXPECT_EQ(StoreAccount::of(installation.context()), std::nullopt);
    }
}

// A store the version before left: it records no account, the first
// account's session is gone, and an unsent goal of that account waits in it.
// Its rows name the account (the timeline settings its first sync made), so
// it is that account's: another account's sign-in meets the question a
// recorded store asks, and the first account's own sign-in sends the goal.
class OlderStoreRoadTest : public StoreAccountRoadTest
{
protected:
    void leaveAsTheVersionBeforeDid()
    {
        computer.start();
        signIn(computer, first);
        makeUnsentGoal(QStringLiteral("Plan the trip"));
        if (HasFatalFailure())
            return;
        computer.stop();
        ASSERT_TRUE(runToEnd(computer.backend().auth().signOut()).ok());
        ASSERT_TRUE(StoreAccount::forget(computer.context()).ok());
        computer.start();
        ASSERT_TRUE(computer.waitForScreen(QStringLiteral("authView")));
    }
};

TEST_F(OlderStoreRoadTest, AnotherAccountIsAskedAndNeverGetsTheFirstAccountsGoal)
{
    leaveAsTheVersionBeforeDid();
    if (HasFatalFailure())
        return;
    computer.prompter.answerChoice(0); // Cancel
    ASSERT_TRUE(computer.submitSignIn(next.email, next.password));
    ASSERT_TRUE(QTest::qWaitFor([&] { return computer.prompter.askedQuestions().size() == 1; }, 20'000));
    EXPECT_EQ(lastQuestion().buttons.last().text, u"Remove Them and Sign In");
    EXPECT_TRUE(lastQuestion().text.contains(u"Plan the trip")) << lastQuestion().text.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !computer.backend().auth().currentUser(); }, 20'000));
    EXPECT_EQ(computer.screenName(), u"authView");
    EXPECT_EQ(storedGoalTitles(), QStringList { "Plan the trip" });

    removeTheGoalAndSignInTheNextAccountAfterARestart();
}

TEST_F(OlderStoreRoadTest, TheAccountItsRowsNameSignsInUnaskedAndSendsItsGoal)
{
    leaveAsTheVersionBeforeDid();
    if (HasFatalFailure())
        return;
    signIn(computer, first);
    EXPECT_TRUE(computer.prompter.askedQuestions().isEmpty());
    EXPECT_TRUE(StoreAccount::isRecorded(computer.context()));
    EXPECT_EQ(StoreAccount::of(computer.context()), first.userId);
    EXPECT_EQ(serverGoalTitles(first), QStringList { "Plan the trip" });
}

} // namespace
