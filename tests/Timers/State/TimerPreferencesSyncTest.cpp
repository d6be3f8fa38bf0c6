#include "TimersBackendSupport.h"

#include "Veyrune/Sync/TimerPreferencesCalls.h"
#include "Veyrune/Timers/State/PomodoroSettings.h"
#include "Veyrune/Timers/State/TimersPreferencesState.h"

#include <gtest/gtest.h>

namespace {

class TimerPreferencesSyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        account = TestAccount::create();
        a.signIn(account);
        b.signIn(account);
    }

    static std::optional<TimerPreferences> serverRow(GoalSyncDevice& device)
    {
        return runToEnd(TimerPreferencesCalls::fetchTimerPreferences(device.client()));
    }

    static void waitForUploads(TimersPreferencesState& state)
    {
        EXPECT_TRUE(spinUntil([&] { return !state.isUploading(); }, 20'000));
    }

    TestAccount account;
    GoalSyncDevice a;
    GoalSyncDevice b;
};

TEST_F(TimerPreferencesSyncTest, ChangesOnOneDeviceReachTheOther)
{
    EXPECT_EQ(serverRow(a), std::nullopt) << "no row yet, and nothing logged for it";

    TimersPreferencesState onA(a.service(), a.defaults());
    onA.setUsePomodoroTimer(true);
    onA.setWorkDuration(50);
    onA.setToastPosition(QStringLiteral("bottomRight"));
    onA.setToastBackgroundColor(QStringLiteral("#336699"));
    waitForUploads(onA);

    TimersPreferencesState onB(b.service(), b.defaults());
    runToEnd(onB.loadRemotePreferences());
    EXPECT_EQ(onB.values(), onA.values());
    EXPECT_EQ(b.defaults().integer(PomodoroSettings::WorkDurationKey), 50);
    EXPECT_EQ(
        b.defaults().string(QStringLiteral("profile.pomodoroToastPosition")), QStringLiteral("bottomRight"));
    EXPECT_EQ(b.defaults().keys().size(), 9);
}

TEST_F(TimerPreferencesSyncTest, RapidChangesLeaveTheNewestValuesOnTheServer)
{
    TimersPreferencesState onA(a.service(), a.defaults());
    for (int minutes = 10; minutes <= 30; ++minutes)
        onA.setWorkDuration(minutes);
    onA.setBreakDuration(7);
    waitForUploads(onA);
    const std::optional<TimerPreferences> row = serverRow(a);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->pomodoroWorkDuration, 30);
    EXPECT_EQ(row->pomodoroBreakDuration, 7);
}

TEST_F(TimerPreferencesSyncTest, APartialRowChangesOnlyItsColumnsAndLoadingSendsNothingBack)
{
    TimerPreferences partial;
    partial.usePomodoroTimer = true;
    partial.pomodoroBreakDuration = 0;
    ASSERT_TRUE(
        runToEnd(TimerPreferencesCalls::upsertTimerPreferences(a.client(), account.userId, partial)).ok());

    b.defaults().set(PomodoroSettings::WorkDurationKey, qint64(45));
    TimersPreferencesState onB(b.service(), b.defaults());
    onB.appear();
    EXPECT_TRUE(spinUntil([&] { return onB.values().usePomodoroTimer; }));
    EXPECT_EQ(onB.values().workDuration, 45);
    EXPECT_EQ(onB.values().breakDuration, 1) << "a break of 0 minutes from the server cannot run";
    EXPECT_EQ(b.defaults().keys().size(), 9);
    EXPECT_FALSE(onB.isUploading());
    EXPECT_EQ(serverRow(a), partial) << "the loaded row was not sent back";
}

TEST_F(TimerPreferencesSyncTest, AnotherUserNeverSeesTheRow)
{
    TimersPreferencesState onA(a.service(), a.defaults());
    onA.setUsePomodoroTimer(true);
    waitForUploads(onA);

    GoalSyncDevice stranger;
    stranger.signIn(TestAccount::create());
    EXPECT_EQ(serverRow(stranger), std::nullopt);
    const BackendResult<QJsonArray> rows = runToEnd(stranger.client()
                                                        .from(QStringLiteral("user_timer_prefs"))
                                                        .select()
                                                        .eq(QStringLiteral("user_id"), account.userId)
                                                        .rows());
    ASSERT_TRUE(rows.ok());
    EXPECT_TRUE(rows->isEmpty());
    TimerPreferences takeover;
    takeover.usePomodoroTimer = false;
    EXPECT_FALSE(
        runToEnd(TimerPreferencesCalls::upsertTimerPreferences(stranger.client(), account.userId, takeover))
            .ok());
    EXPECT_EQ(serverRow(a)->usePomodoroTimer, true);
}

} // namespace
