#include "Support/RunToEnd.h"
#include "Support/UiTest.h"

#include "Timers/State/TimerTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timers/ProgramTimer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

// A client signed in from a stored session, with no server behind it.
class SignedInOffline
{
public:
    SignedInOffline()
    {
        const QJsonObject session {
            { QStringLiteral("access_token"), QStringLiteral("token") },
            { QStringLiteral("token_type"), QStringLiteral("bearer") },
            { QStringLiteral("refresh_token"), QStringLiteral("refresh") },
            { QStringLiteral("expires_at"), double(Clock::now().addSecs(3600).toSecsSinceEpoch()) },
            { QStringLiteral("user"), QJsonObject { { QStringLiteral("id"), uuidText(userId) } } },
        };
        runToEnd(store->save(QJsonDocument(session).toJson()));
        runToEnd(client.auth().restoreSession());
    }

    QUuid userId = QUuid::createUuid();
    std::shared_ptr<MemorySessionStore> store = std::make_shared<MemorySessionStore>();
    BackendClient client { QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("anon"), store };
};

class ProgramTimerTest : public UiTest
{
protected:
    SignedInOffline account;
    RecordingServer server;
    NotificationDispatcher dispatcher { server };
    ProgramTimer timer { { ui.context(), ui.syncing().blocks(), ui.defaults(), ui.notifications(), dispatcher,
        ui.theme(), ui.prompter, account.client } };
};

TEST_F(ProgramTimerTest, SessionsAreTheSignedInUsersAndBreaksOpenTheirWindow)
{
    auto* goal = ui.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt);
    timer.manager().setUsePomodoroTimer(true);
    timer.manager().startGoalTimer(*goal);
    ASSERT_EQ(timer.manager().state(), TimerState::Working);
    EXPECT_EQ(timer.manager().currentSession()->userId(), account.userId);
    timer.manager().startBreak();
    ASSERT_TRUE(timer.windows().breakWindow());
    timer.manager().stopTimer();
    Ui::settle();
    EXPECT_FALSE(timer.windows().breakWindow());
}

// The question names the installed entry that would run, whatever the
// sharer called it; a shared app that is not installed is not asked about.
TEST_F(ProgramTimerTest, ASharedItemsApplicationWaitsForTheLocalUsersWord)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString entryId
        = QStringLiteral("veyrune-test-%1.desktop").arg(QUuid::createUuid().toString(QUuid::Id128));
    QFile entry(folder + QLatin1Char('/') + entryId);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Text "
                "Editor\nIcon=accessories-text-editor\nExec=/bin/true\n");
    entry.close();
    auto* goal
        = ui.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Deep work"), std::nullopt);
    goal->setGoalOwnerId(QUuid::createUuid());
    goal->setTargetDurationUnit(QStringLiteral("hours"));
    goal->setGoalApps({ ui.context().create<LocalGoalAppRef>(QUuid::createUuid(), goal->localId(),
                            QStringLiteral("Editor"), entryId, std::nullopt),
        ui.context().create<LocalGoalAppRef>(QUuid::createUuid(), goal->localId(), QStringLiteral("Editor"),
            QStringLiteral("no-such-editor.desktop"), std::nullopt) });
    ui.prompter.answerConfirm(false);
    timer.manager().startGoalTimer(*goal);
    Ui::settle();
    entry.remove();
    ASSERT_EQ(ui.prompter.askedQuestions().size(), 1);
    const Prompter::Question& asked = ui.prompter.askedQuestions().first();
    EXPECT_EQ(asked.title, QStringLiteral("Run “Text Editor”?"));
    EXPECT_TRUE(asked.text.contains(QStringLiteral("“Deep work” was shared with you")));
    EXPECT_EQ(asked.detail, QStringLiteral("It runs the program /bin/true."));
    EXPECT_EQ(asked.iconName, QStringLiteral("accessories-text-editor"));
}

} // namespace
