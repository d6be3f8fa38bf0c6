#include "TimerTestSupport.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Timers/State/PomodoroSettings.h"
#include "Veyrune/Timers/State/TimersPreferencesState.h"

#include <gtest/gtest.h>

namespace {

// Signed out: nothing may reach a server, and there is none to reach.
class TimersPreferencesStateTest : public ::testing::Test
{
protected:
    TimerFixture f;
    BackendClient client { QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("anon"),
        std::make_shared<MemorySessionStore>() };
    SyncRegistry registry;
    SyncService sync { f.context(), f.syncing(), f.defaults(), client, registry };
    TimersPreferencesState state { sync, f.defaults() };
};

TEST_F(TimersPreferencesStateTest, ShowingTheTabWritesNothing)
{
    state.appear();
    EXPECT_EQ(state.values(), TimerPreferenceValues {});
    EXPECT_TRUE(f.defaults().keys().isEmpty());
    EXPECT_FALSE(state.isUploading());
}

TEST_F(TimersPreferencesStateTest, StoredValuesOfTheRightTypeAreShownAndNotSentBack)
{
    f.defaults().set(PomodoroSettings::UseKey, true);
    f.defaults().set(PomodoroSettings::WorkDurationKey, qint64(50));
    f.defaults().set(PomodoroSettings::BreakDurationKey, QStringLiteral("10"));
    f.defaults().set(PomodoroToastLook::PositionKey, QStringLiteral("bottomLeft"));
    f.defaults().set(PomodoroToastLook::SizeKey, qint64(2));
    const QStringList before = f.defaults().keys();
    state.loadSettings();
    EXPECT_TRUE(state.values().usePomodoroTimer);
    EXPECT_EQ(state.values().workDuration, 50);
    EXPECT_EQ(state.values().breakDuration, 5);
    EXPECT_EQ(state.values().toast.position, QStringLiteral("bottomLeft"));
    EXPECT_EQ(state.values().toast.size, QStringLiteral("medium"));
    EXPECT_EQ(f.defaults().keys(), before);
}

TEST_F(TimersPreferencesStateTest, AChangeWritesAllNineSettings)
{
    state.setWorkDuration(40);
    EXPECT_EQ(f.defaults().keys().size(), 9);
    EXPECT_EQ(f.defaults().integer(PomodoroSettings::WorkDurationKey), 40);
    EXPECT_EQ(f.defaults().boolean(PomodoroSettings::UseKey), false);
    EXPECT_EQ(f.defaults().string(PomodoroToastLook::BackgroundColorKey), QStringLiteral("#1E3A8A"));

    state.setBreakDuration(0);
    EXPECT_EQ(f.defaults().integer(PomodoroSettings::BreakDurationKey), 1);
}

TEST_F(TimersPreferencesStateTest, PickedColoursAreStoredAsHex)
{
    state.setToastBackgroundColor(QStringLiteral("#1e3a8b"));
    EXPECT_EQ(state.values().toast.backgroundColor, QStringLiteral("#1E3A8B"));
    state.setToastTextColor(QStringLiteral("white"));
    EXPECT_EQ(state.values().toast.textColor, QStringLiteral("#FFFFFF"));
}

} // namespace
