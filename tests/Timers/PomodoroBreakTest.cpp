#include "Support/UiTest.h"

#include "Timers/State/TimerTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Timers/PomodoroBreakOverlay.h"
#include "Veyrune/Timers/PomodoroWindows.h"
#include "Veyrune/Timers/State/PomodoroSettings.h"
#include "Veyrune/Timers/State/PomodoroToastLook.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

class PomodoroBreakTest : public UiTest
{
protected:
    void startBreak()
    {
        timer.timer().setUsePomodoroTimer(true);
        timer.timer().startGoalTimer(*timer.addGoal(QStringLiteral("Read")));
        timer.timer().startBreak();
    }

    std::unique_ptr<PomodoroBreakOverlay> showOverlay()
    {
        auto overlay = std::make_unique<PomodoroBreakOverlay>(timer.timer(), ui.theme(), ui.defaults());
        overlay->resize(900, 700);
        Ui::show(*overlay);
        return overlay;
    }

    QString countdown(PomodoroBreakOverlay& overlay)
    {
        return Ui::find<QLabel>(overlay, "remainingTime")->text();
    }

    TimerFixture timer { ui.context(), ui.defaults(), ui.notifications() };
};

TEST_F(PomodoroBreakTest, TheCountdownFollowsTheTimer)
{
    startBreak();
    auto overlay = showOverlay();
    EXPECT_EQ(countdown(*overlay), QStringLiteral("5:00"));
    timer.ticks().fire(299);
    EXPECT_EQ(countdown(*overlay), QStringLiteral("0:01"));
    EXPECT_NEAR(overlay->progress(), 299.0 / 300.0, 1e-9);

    ui.defaults().set(PomodoroSettings::BreakDurationKey, qint64(60));
    timer.ticks().fire(1);
    EXPECT_EQ(countdown(*overlay), QStringLiteral("55:00")) << "a new length counts from the next second";
}

TEST_F(PomodoroBreakTest, ImBackAndEscapeEndTheBreak)
{
    startBreak();
    auto overlay = showOverlay();
    timer.ticks().fire(120);
    Ui::click(*overlay, "imBackButton");
    EXPECT_EQ(timer.timer().state(), TimerState::Working);
    EXPECT_EQ(timer.timer().currentSession()->breakTimeSeconds(), 120);

    timer.timer().startBreak();
    Ui::pressKey(*overlay, "pomodoroBreakOverlay", Qt::Key_Escape);
    EXPECT_EQ(timer.timer().state(), TimerState::Working) << "the break can always be left";
}

TEST_F(PomodoroBreakTest, ClicksNeverReachWhatLiesUnderTheBreak)
{
    startBreak();
    QWidget window;
    window.resize(800, 600);
    auto* under = new QPushButton(QStringLiteral("Under"), &window);
    under->setGeometry(10, 10, 200, 100);
    int pressed = 0;
    QObject::connect(under, &QPushButton::clicked, [&pressed] { ++pressed; });
    auto* overlay = new PomodoroBreakOverlay(timer.timer(), ui.theme(), ui.defaults(), &window);
    overlay->setGeometry(window.rect());
    Ui::show(window);
    Ui::click(*overlay, QPoint(50, 50));
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(timer.timer().state(), TimerState::OnBreak);
}

TEST_F(PomodoroBreakTest, TheThemeColoursTheBreak)
{
    startBreak();
    ui.theme().setTheme(VeyruneTheme::Dark, ThemeManager::Write::PublishOnly);
    auto overlay = showOverlay();
    EXPECT_EQ(Ui::pixel(*overlay, QPoint(5, overlay->height() - 5)), QColor(Qt::black));
    const QColor top = Ui::pixel(*overlay, QPoint(5, 1));
    EXPECT_GT(top.blue(), top.green()) << "purple at the top";

    ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
    QWidget* ring = Ui::findWidget(*overlay, "breakRing");
    timer.ticks().fire(150);
    const QColor arc = Ui::pixel(*ring, QPoint(ring->width() - 5, ring->height() / 2));
    EXPECT_EQ(arc, ColorNames::colorFromName(QStringLiteral("teal")))
        << "half the break gone: the arc reaches the right";
}

// The windows the break and the prompt live in, with the real timer.
class PomodoroWindowsTest : public PomodoroBreakTest
{
protected:
    PomodoroWindows windows { ui.theme(), ui.defaults(), ui.notifications() };
};

TEST_F(PomodoroWindowsTest, TheBreakWindowClosesWhenTheBreakEndsOrTheTimerStops)
{
    timer.timer().setBreakPresenter(&windows);
    startBreak();
    ASSERT_TRUE(windows.breakWindow());
    EXPECT_TRUE(windows.breakWindow()->isVisible());
    EXPECT_FALSE(timer.timer().showBreakOverlay());
    timer.ticks().fire(300);
    EXPECT_FALSE(windows.breakWindow()) << "the break ran out";

    timer.timer().startBreak();
    QPointer<QWidget> shown = windows.breakWindow();
    ASSERT_TRUE(shown);
    timer.timer().stopTimer();
    Ui::settle();
    EXPECT_FALSE(shown) << "stopping the timer during a break closes its window";
}

TEST_F(PomodoroWindowsTest, ThePromptFloatsWhereTheSettingsPutItAndHidesItself)
{
    ui.defaults().set(PomodoroToastLook::PositionKey, QStringLiteral("bottomRight"));
    windows.showToast(
        QStringLiteral("Time for a Break!"), QStringLiteral("You've worked for 25 minutes."), 0.05);
    QWidget* panel = windows.toastPanel();
    ASSERT_TRUE(panel->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The toast panels' placement: the card 20 from the side, 40 from the bottom edge.
    QWidget* card = Ui::findWidget(*panel, "pomodoroToastCard");
    const QRect shown(card->mapToGlobal(QPoint()), card->size());
    EXPECT_EQ(shown.right(), screen.right() - 20);
    EXPECT_EQ(shown.bottom(), screen.bottom() - 40);
    EXPECT_GE(card->width(), 300);
    EXPECT_LE(card->width(), 400);
    EXPECT_EQ(Ui::find<QLabel>(*panel, "pomodoroToastTitle")->text(), QStringLiteral("Time for a Break!"));
    EXPECT_TRUE(QTest::qWaitFor([panel] { return !panel->isVisible(); }, 2000));

    windows.showToast(QStringLiteral("Snoozed"), QStringLiteral("Working for 5 more minutes..."), 60);
    Ui::click(*panel, "startBreakButton");
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
