#include "Sync/SyncTestSupport.h"

#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Calendar/MemoryCalendarStore.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Preferences/Appearance/State/AppearanceState.h"
#include "Veyrune/Preferences/State/AccountState.h"
#include "Veyrune/Preferences/State/CalendarPermissionManager.h"
#include "Veyrune/Preferences/State/CalendarTabState.h"
#include "Veyrune/Preferences/State/ProfileLoading.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <QTest>

#include <gtest/gtest.h>

// The Account tab and the "users" row on the local backend: updates answer
// the changed row and never reach another user's, the name reaches
// "profiles", a photo replaces the old one, and deleting all goals takes the
// user's own goals only.

namespace {

// The number of rows a superuser query counts.
int count(const char* sql, const QString& id)
{
    PGconn* connection = PQconnectdb(TestBackend::require().databaseUrl.toUtf8().constData());
    const QByteArray value = id.toUtf8();
    const char* values[] = { value.constData() };
    PGresult* result = PQexecParams(connection, sql, 1, nullptr, values, nullptr, nullptr, 0);
    EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQerrorMessage(connection);
    const int rows = PQntuples(result) > 0 ? QByteArray(PQgetvalue(result, 0, 0)).toInt() : -1;
    PQclear(result);
    PQfinish(connection);
    return rows;
}

QString text(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces);
}

class AccountRoadTest : public testing::Test
{
protected:
    void SetUp() override { me = ui.signInNewAccount(); }

    // A goal of `client`'s user on the server, with one step.
    static QUuid serverGoal(BackendClient& client, const QUuid& owner)
    {
        const QUuid id = QUuid::createUuid();
        const auto goal = runToEnd(client.from(QStringLiteral("goals"))
                                       .insert(QJsonObject { { "id", text(id) }, { "user_id", text(owner) },
                                           { "title", "Road goal" } })
                                       .execute());
        EXPECT_TRUE(goal.ok()) << goal.error().description().toStdString();
        const auto step = runToEnd(client.from(QStringLiteral("goal_steps"))
                                       .insert(QJsonObject { { "id", text(QUuid::createUuid()) },
                                           { "goal_id", text(id) }, { "title", "First step" } })
                                       .execute());
        EXPECT_TRUE(step.ok()) << step.error().description().toStdString();
        return id;
    }

    static QImage filled(QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return picture;
    }

    // The picture as a PNG file the user could choose.
    QString pictureFile(const QImage& picture)
    {
        const QString path
            = files.filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".png"));
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    QTemporaryDir files;
    UiEnvironment ui { QUrl(TestBackend::require().url) };
    QUuid me;
};

TEST_F(AccountRoadTest, UserRowUpdatesAnswerTheRowAndNeverReachAnothers)
{
    UserUpdatePayload one { .id = me, .columns = { "default_dashboard" } };
    one.values.defaultDashboard = QStringLiteral("calendar");
    const BackendResult<UserRow> updated = runToEnd(ui.sync().people().updateUserRow(one));
    ASSERT_TRUE(updated.ok()) << updated.error().description().toStdString();
    EXPECT_EQ(updated->defaultDashboard, QStringLiteral("calendar"));

    UserUpdatePayload twelve { .id = me,
        .columns = { "sidebar_background_colors", "sidebar_background_image_url",
            "sidebar_background_image_opacity", "detail_pane_background_colors",
            "detail_pane_background_image_url", "detail_pane_background_image_opacity",
            "calendar_left_panel_background_colors", "calendar_left_panel_background_image_url",
            "calendar_left_panel_background_image_opacity", "calendar_right_panel_background_colors",
            "calendar_right_panel_background_image_url", "calendar_right_panel_background_image_opacity" } };
    twelve.values.sidebarBackgroundImageUrl = QStringLiteral("X/sidebar.jpg");
    ASSERT_TRUE(runToEnd(ui.sync().people().updateUserRow(twelve)).ok());
    twelve.values.sidebarBackgroundImageUrl.reset();
    twelve.values.sidebarBackgroundColors = QStringLiteral("[]");
    twelve.values.sidebarBackgroundImageOpacity = 0.4;
    const BackendResult<UserRow> cleared = runToEnd(ui.sync().people().updateUserRow(twelve));
    ASSERT_TRUE(cleared.ok()) << cleared.error().description().toStdString();
    EXPECT_FALSE(cleared->sidebarBackgroundImageUrl.has_value()) << "a cleared picture is null on the server";
    EXPECT_EQ(cleared->sidebarBackgroundColors, QStringLiteral("[]"));
    EXPECT_EQ(cleared->sidebarBackgroundImageOpacity, 0.4);
    EXPECT_EQ(cleared->defaultDashboard, QStringLiteral("calendar")) << "unnamed columns keep their values";

    const TestAccount other = TestAccount::create();
    UserUpdatePayload theirs { .id = other.userId, .columns = { "default_dashboard" } };
    theirs.values.defaultDashboard = QStringLiteral("goals");
    EXPECT_FALSE(runToEnd(ui.sync().people().updateUserRow(theirs)).ok());
    EXPECT_EQ(count("SELECT count(*) FROM public.users WHERE id = $1::uuid AND default_dashboard IS NULL",
                  text(other.userId)),
        1);
}

TEST_F(AccountRoadTest, TheSavedNameReachesTheProfileAndTheNextLoadKeepsIt)
{
    AccountState state(ui.env());
    state.setDisplayName(QStringLiteral("Ada Lovelace"));
    runToEnd(state.saveDisplayName());
    EXPECT_FALSE(state.saveError().has_value()) << state.saveError().value_or(QString()).toStdString();
    EXPECT_EQ(
        count("SELECT count(*) FROM public.profiles WHERE id = $1::uuid AND display_name = 'Ada Lovelace'",
            text(me)),
        1);

    ui.defaults().remove(QStringLiteral("profile.displayName"));
    AccountState later(ui.env());
    runToEnd(later.loadProfile());
    EXPECT_EQ(later.displayName(), "Ada Lovelace");
    EXPECT_EQ(later.signedInText(), ui.accountEmail());
}

TEST_F(AccountRoadTest, APhotoReplacesTheOldOneAndTheRowPointsToIt)
{
    const QImage picture = filled({ 120, 120 });
    const QString path = pictureFile(picture);
    AccountState state(ui.env());
    runToEnd(state.uploadProfilePicture(path));
    runToEnd(state.uploadProfilePicture(path));
    EXPECT_FALSE(state.saveError().has_value()) << state.saveError().value_or(QString()).toStdString();
    EXPECT_FALSE(state.isUploadingPicture());
    const QString stored = text(me).toUpper() + QStringLiteral("/profile.jpg");
    EXPECT_EQ(ui.theme().profilePictureURL(), stored);
    EXPECT_EQ(ui.theme().profilePictureImage().size(), picture.size()) << "the chosen picture, not the copy";
    EXPECT_EQ(
        count("SELECT count(*) FROM public.profiles WHERE id = $1::uuid AND profile_picture_url IS NOT NULL",
            text(me)),
        1);
}

TEST_F(AccountRoadTest, DeletingAllGoalsTakesOwnGoalsOnlyWithTheirChildren)
{
    const QUuid mine = serverGoal(ui.backend(), me);
    TestDevice friendDevice;
    const TestAccount friendAccount = TestAccount::create();
    friendDevice.signIn(friendAccount);
    const QUuid theirs = serverGoal(friendDevice.client(), friendAccount.userId);

    auto* own = ui.context().create<LocalGoal>(mine, QStringLiteral("Road goal"), std::nullopt);
    Q_UNUSED(own)
    auto* shared = ui.context().create<LocalGoal>(theirs, QStringLiteral("Their goal"), std::nullopt);
    shared->setIsShared(true);
    shared->setGoalOwnerId(friendAccount.userId);
    ASSERT_TRUE(ui.context().save().ok());

    AccountState state(ui.env());
    runToEnd(state.purgeAllGoals());
    EXPECT_FALSE(state.purgeError().has_value()) << state.purgeError().value_or(QString()).toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM public.goals WHERE id = $1::uuid", text(mine)), 0);
    EXPECT_EQ(count("SELECT count(*) FROM public.goal_steps WHERE goal_id = $1::uuid", text(mine)), 0);
    EXPECT_EQ(count("SELECT count(*) FROM public.goals WHERE id = $1::uuid", text(theirs)), 1);
    const auto left = ui.context().fetch<LocalGoal>();
    ASSERT_TRUE(left.ok());
    ASSERT_EQ(left->size(), 1);
    EXPECT_EQ(left->first()->localId(), theirs) << "a goal shared with the user stays";

    // A user without goals on the server: nothing to delete is no failure.
    runToEnd(state.purgeAllGoals());
    EXPECT_FALSE(state.purgeError().has_value());
}

TEST_F(AccountRoadTest, APanelPictureReachesTheRowAndOneRemovedDuringItsUploadStaysRemoved)
{
    const QString path = pictureFile(filled({ 300, 200 }));
    AppearanceState state(ui.env());

    runToEnd(state.uploadImage(BackgroundImagePanel::CalendarRightPanel, path));
    const QString stored = text(me).toUpper() + QStringLiteral("/calendar_right_panel_background.jpg");
    EXPECT_EQ(ui.theme().panelBackground(BackgroundImagePanel::CalendarRightPanel).imageURL, stored);
    EXPECT_EQ(ui.defaults().string("ui.calendarRightPanelBackgroundImageURL"), stored);
    EXPECT_FALSE(AppearanceState::hasImage(ui.theme().panelBackground(BackgroundImagePanel::Sidebar)))
        << "no other panel changes";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.saves().isSending(); }));
    EXPECT_EQ(count("SELECT count(*) FROM public.users WHERE id = $1::uuid "
                    "AND calendar_right_panel_background_image_url IS NOT NULL",
                  text(me)),
        1);

    state.uploadImage(BackgroundImagePanel::Sidebar, path);
    EXPECT_TRUE(state.isUploading(BackgroundImagePanel::Sidebar));
    state.removeImage(BackgroundImagePanel::Sidebar);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state.isUploading(BackgroundImagePanel::Sidebar); }, 20000));
    EXPECT_FALSE(AppearanceState::hasImage(state.panel(BackgroundImagePanel::Sidebar)));
    EXPECT_FALSE(AppearanceState::hasImage(ui.theme().panelBackground(BackgroundImagePanel::Sidebar)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.saves().isSending(); }));
    EXPECT_EQ(
        count(
            "SELECT count(*) FROM public.users WHERE id = $1::uuid AND sidebar_background_image_url IS NULL",
            text(me)),
        1);
}

} // namespace

namespace {

// The Calendar tab's defaults on the user's row: a change goes up as its own
// column, and the next load brings a change made elsewhere down.
TEST_F(AccountRoadTest, TheCalendarDefaultsReachTheRowAndComeBackFromIt)
{
    CalendarPermissionManager permissions(std::make_unique<MemoryCalendarStore>());
    CalendarTabState tab(ui.env(), permissions);
    runToEnd(tab.setDashboard(QStringLiteral("calendar")));
    runToEnd(tab.setCalendarView(QStringLiteral("week")));
    const auto row = runToEnd(ui.env().sync.people().fetchUserRow());
    ASSERT_TRUE(row.ok() && *row) << (row.ok() ? "no row" : row.error().description().toStdString());
    EXPECT_EQ((*row)->defaultDashboard, QStringLiteral("calendar"));
    EXPECT_EQ((*row)->defaultCalendarView, QStringLiteral("week"));

    UserUpdatePayload elsewhere { .id = me };
    elsewhere.values.defaultCalendarView = QStringLiteral("year");
    elsewhere.columns = { QStringLiteral("default_calendar_view") };
    ASSERT_TRUE(runToEnd(ui.env().sync.people().updateUserRow(elsewhere)).ok());
    ui.defaults().set(CalendarTabState::DashboardKey, QStringLiteral("card"));
    runToEnd(tab.loadPreferences());
    EXPECT_EQ(tab.calendarView(), u"year");
    EXPECT_EQ(tab.dashboard(), u"calendar") << "the row's value wins over this device's";
}

} // namespace
