#include "Support/UiTest.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Timers/State/PomodoroSettings.h"
#include "Veyrune/Timers/State/TimersPreferencesState.h"
#include "Veyrune/Timers/TimersPreferencesView.h"
#include "Veyrune/Timers/ToastPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QSpinBox>
#include <QTest>

namespace {

class TimersPreferencesViewTest : public UiTest
{
protected:
    std::unique_ptr<TimersPreferencesView> showTab()
    {
        auto tab = std::make_unique<TimersPreferencesView>(ui.env());
        tab->resize(520, 720);
        Ui::show(*tab);
        return tab;
    }

    static bool shown(const QWidget& tab, const char* name) { return Ui::findWidget(tab, name)->isVisible(); }

    static void choose(const QWidget& tab, const char* picker, const QString& label)
    {
        auto* box = Ui::find<QComboBox>(tab, picker);
        box->setCurrentIndex(box->findText(label));
        Q_EMIT box->activated(box->currentIndex());
    }
};

TEST_F(TimersPreferencesViewTest, TheToggleShowsTheCycleWithItsDefaults)
{
    auto tab = showTab();
    EXPECT_FALSE(Ui::find<QCheckBox>(*tab, "usePomodoroTimer")->isChecked());
    EXPECT_FALSE(shown(*tab, "pomodoroControls"));
    EXPECT_TRUE(shown(*tab, "timersHelp"));

    Ui::click(*tab, "usePomodoroTimer");
    EXPECT_TRUE(shown(*tab, "pomodoroControls"));
    EXPECT_EQ(Ui::find<QSpinBox>(*tab, "workDuration")->text(), QStringLiteral("25 min"));
    EXPECT_EQ(Ui::find<QSpinBox>(*tab, "breakDuration")->text(), QStringLiteral("5 min"));
    EXPECT_TRUE(shown(*tab, "toastBackgroundColor"));
    EXPECT_TRUE(shown(*tab, "toastPreview"));
    EXPECT_EQ(Ui::find<QComboBox>(*tab, "toastPosition")->currentText(), QStringLiteral("Top Center"));
    EXPECT_EQ(Ui::find<QComboBox>(*tab, "toastSize")->currentText(), QStringLiteral("Medium"));
    EXPECT_EQ(ui.defaults().boolean(PomodoroSettings::UseKey), true);
    EXPECT_EQ(ui.defaults().keys().size(), 9) << "a change writes all nine settings";

    Ui::click(*tab, "toastEnabled");
    EXPECT_FALSE(shown(*tab, "toastBackgroundColor"));
    EXPECT_FALSE(shown(*tab, "toastPreview"));
    Ui::click(*tab, "usePomodoroTimer");
    EXPECT_FALSE(shown(*tab, "pomodoroControls"));
    EXPECT_TRUE(shown(*tab, "timersHelp"));
    EXPECT_EQ(ui.defaults().integer(PomodoroSettings::WorkDurationKey), 25) << "hidden values stay stored";
    EXPECT_FALSE(tab->state().isUploading()) << "signed out, nothing is sent";
    EXPECT_FALSE(shown(*tab, "uploadStatus"));
}

TEST_F(TimersPreferencesViewTest, EditsLandInTheSettings)
{
    ui.defaults().set(PomodoroSettings::UseKey, true);
    auto tab = showTab();
    auto* work = Ui::find<QSpinBox>(*tab, "workDuration");
    work->setValue(50);
    EXPECT_EQ(ui.defaults().integer(PomodoroSettings::WorkDurationKey), 50);
    QTest::keyClick(Ui::find<QSpinBox>(*tab, "breakDuration"), Qt::Key_Up);
    EXPECT_EQ(ui.defaults().integer(PomodoroSettings::BreakDurationKey), 6);

    choose(*tab, "toastPosition", QStringLiteral("Bottom Right"));
    EXPECT_EQ(
        ui.defaults().string(QStringLiteral("profile.pomodoroToastPosition")), QStringLiteral("bottomRight"));

    auto* preview = Ui::find<ToastPreview>(*tab, "toastPreview");
    const QRect medium = preview->cardGeometry();
    choose(*tab, "toastSize", QStringLiteral("Large"));
    EXPECT_EQ(preview->cardGeometry().width(), medium.width() + 12) << "inner margin 12 → 18 on each side";
    EXPECT_EQ(preview->cardGeometry().bottomRight(), preview->rect().bottomRight() - QPoint(16, 16));
}

// The sample toast stands in a box washed with the text ink at 5 %.
TEST_F(TimersPreferencesViewTest, ThePreviewBoxIsWashedAtFivePercent)
{
    ui.defaults().set(PomodoroSettings::UseKey, true);
    auto tab = showTab();
    auto* preview = Ui::find<ToastPreview>(*tab, "toastPreview");
    QImage painted(preview->size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    preview->render(&painted, {}, {}, QWidget::DrawChildren);
    const QColor wash = painted.pixelColor(8, preview->height() / 2);
    EXPECT_EQ(wash.rgb() & 0xFFFFFF, preview->palette().color(QPalette::Text).rgb() & 0xFFFFFF);
    EXPECT_NEAR(wash.alphaF(), 0.05, 0.003);
}

TEST_F(TimersPreferencesViewTest, APickedColourIsStoredWithoutItsOpacity)
{
    ui.defaults().set(PomodoroSettings::UseKey, true);
    ui.defaults().set(QStringLiteral("profile.pomodoroToastBGColor"), QStringLiteral("blue"));
    auto tab = showTab();
    EXPECT_EQ(tab->state().values().toast.backgroundColor, QStringLiteral("blue"))
        << "kept until the user picks";
    ui.prompter.answerColor(QColor(255, 128, 0, 128));
    Ui::click(*tab, "toastBackgroundColor");
    Ui::settle();
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { QStringLiteral("Background Color") });
    EXPECT_EQ(
        ui.defaults().string(QStringLiteral("profile.pomodoroToastBGColor")), QStringLiteral("#FF8000"));

    ui.prompter.answerColor(std::nullopt);
    Ui::click(*tab, "toastTextColor");
    Ui::settle();
    EXPECT_EQ(
        ui.defaults().string(QStringLiteral("profile.pomodoroToastTextColor")), QStringLiteral("#FFFFFF"));
}

TEST_F(TimersPreferencesViewTest, ALengthOutsideTheUsualRangeIsShownAsStored)
{
    ui.defaults().set(PomodoroSettings::UseKey, true);
    ui.defaults().set(PomodoroSettings::WorkDurationKey, qint64(200));
    auto tab = showTab();
    EXPECT_EQ(Ui::find<QSpinBox>(*tab, "workDuration")->text(), QStringLiteral("200 min"));
    EXPECT_EQ(ui.defaults().integer(PomodoroSettings::WorkDurationKey), 200);
}

} // namespace
