#include "GoalFixture.h"

#include "Support/UiTest.h"

#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

#include <memory>

// The apps card where two displays are attached (the offscreen platform is
// given two screens by this program's arguments): each app picks its
// display, "Primary Display" standing for none.
namespace {

class AppsDisplay : public UiTest
{
protected:
    // The full goal's screen, shown where its apps card has room.
    GoalDetail& shown()
    {
        screen = std::make_unique<GoalDetail>(ui.env(), goal->localId(), GoalFixture::partners());
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        return *screen;
    }

    LocalGoal* goal = GoalFixture::full(ui.context());
    std::unique_ptr<GoalDetail> screen;
};

TEST_F(AppsDisplay, EachAppPicksItsDisplayAndThePrimaryIsNone)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run with the two-display configuration";
    GoalDetail& screen = shown();

    auto* display = Ui::find<QComboBox>(screen, "displayPicker");
    QStringList options;
    for (int i = 0; i < display->count(); ++i)
        options.append(display->itemText(i));
    EXPECT_EQ(options, (QStringList { "Primary Display", "Monitor 1 (Primary)", "Monitor 2" }));
    EXPECT_EQ(display->currentIndex(), 0);

    LocalGoalAppRef* app = goal->goalApps().first();
    goal->setPending(false);
    Q_EMIT display->activated(2);
    Ui::settle();
    EXPECT_EQ(app->targetMonitorIndex(), 1) << "the second display";
    EXPECT_TRUE(app->pending());
    EXPECT_FALSE(goal->pending()) << "the goal's time only";
    Q_EMIT Ui::find<QComboBox>(screen, "displayPicker")->activated(0);
    Ui::settle();
    EXPECT_EQ(app->targetMonitorIndex(), std::nullopt);
}

// The display menu is a quiet choice beside the layout button: its words stand
// at the caption size, not the body's.
TEST_F(AppsDisplay, TheDisplayMenuSpeaksInTheCaptionSize)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run with the two-display configuration";
    GoalDetail& screen = shown();

    auto* display = Ui::find<QComboBox>(screen, "displayPicker");
    const QFont body = QApplication::font(display);
    EXPECT_EQ(display->font().pointSizeF(), TextStyle::font(TextStyle::Size::Caption, body).pointSizeF());
    EXPECT_LT(display->font().pointSizeF(), body.pointSizeF());
}

} // namespace
