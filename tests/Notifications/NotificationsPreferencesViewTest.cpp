#include "Support/RecordingSpeaker.h"
#include "Support/UiTest.h"

#include "Veyrune/Notifications/NotificationsPreferencesView.h"
#include "Veyrune/Notifications/VocalReminderGuide.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Theme/ToggleSwitch.h"
#include "Veyrune/Timers/ToastPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <limits>

namespace {

using Keys = NotificationPreferences;

class NotificationsPreferencesViewTest : public UiTest
{
protected:
    std::unique_ptr<NotificationsPreferencesView> showTab()
    {
        auto tab = std::make_unique<NotificationsPreferencesView>(ui.env(), speaker);
        tab->resize(520, 760);
        Ui::show(*tab);
        return tab;
    }

    std::shared_ptr<RecordingSpeaker> speaker = std::make_shared<RecordingSpeaker>();

    static bool shown(const QWidget& tab, const char* name) { return Ui::findWidget(tab, name)->isVisible(); }
    static bool on(const QWidget& tab, const char* name)
    {
        return Ui::find<ToggleSwitch>(tab, name)->isChecked();
    }
    static QString durationShown(const QWidget& tab)
    {
        return Ui::find<QLabel>(tab, "toastDurationLabel")->text();
    }

    static void choose(const QWidget& tab, const char* picker, const QString& label)
    {
        auto* box = Ui::find<QComboBox>(tab, picker);
        box->setCurrentIndex(box->findText(label));
        Q_EMIT box->activated(box->currentIndex());
    }
};

TEST_F(NotificationsPreferencesViewTest, AFreshTabShowsTheDefaultsAndWritesNothing)
{
    auto tab = showTab();
    EXPECT_TRUE(on(*tab, "enableAudioReminders"));
    EXPECT_FALSE(on(*tab, "enableVocalReminders"));
    EXPECT_TRUE(on(*tab, "toastEnabled"));
    EXPECT_FALSE(on(*tab, "toastPersistent"));
    EXPECT_EQ(durationShown(*tab), QStringLiteral("Duration: 5 sec"));
    EXPECT_EQ(Ui::find<QAbstractButton>(*tab, "toastBackgroundColor")->text(), QStringLiteral("#000000"));
    EXPECT_EQ(Ui::find<QAbstractButton>(*tab, "toastTextColor")->text(), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(Ui::find<QComboBox>(*tab, "toastPosition")->currentText(), QStringLiteral("Top Center"));
    EXPECT_EQ(Ui::find<QComboBox>(*tab, "toastSize")->currentText(), QStringLiteral("Medium"));
    EXPECT_EQ(Ui::find<QComboBox>(*tab, "toastTextSize")->currentText(), QStringLiteral("Medium"));
    EXPECT_EQ(Ui::find<ToastPreview>(*tab, "toastPreview")->height(), 200) << "the notification toast's box";
    EXPECT_TRUE(ui.defaults().keys().isEmpty()) << "showing the tab stores nothing";
    for (const char* name :
        { "enableAudioReminders", "enableVocalReminders", "toastEnabled", "toastPersistent" })
        EXPECT_FALSE(Ui::findWidget(*tab, name)->accessibleName().isEmpty()) << name;
}

TEST_F(NotificationsPreferencesViewTest, SwitchesStoreAtOnceAndHideWhatTheyGovern)
{
    auto tab = showTab();
    Ui::click(*tab, "enableAudioReminders");
    EXPECT_EQ(ui.defaults().boolean(Keys::AudioRemindersKey), std::optional<bool>(false));
    QTest::keyClick(Ui::findWidget(*tab, "enableVocalReminders"), Qt::Key_Space);
    EXPECT_EQ(ui.defaults().boolean(Keys::VocalRemindersKey), std::optional<bool>(true));

    Ui::click(*tab, "toastPersistent");
    EXPECT_EQ(ui.defaults().boolean(Keys::ToastPersistentKey), std::optional<bool>(true));
    EXPECT_FALSE(shown(*tab, "toastDurationLabel")) << "a persistent toast has no duration";

    Ui::click(*tab, "toastEnabled");
    EXPECT_EQ(ui.defaults().boolean(Keys::ToastEnabledKey), std::optional<bool>(false));
    EXPECT_FALSE(shown(*tab, "toastPersistent"));
    for (const char* kept : { "toastBackgroundColor", "toastTextColor", "toastPosition", "toastSize",
             "toastTextSize", "toastPreview" })
        EXPECT_TRUE(shown(*tab, kept)) << kept << " stays editable with the toast off";

    Ui::click(*tab, "toastEnabled");
    Ui::click(*tab, "toastPersistent");
    EXPECT_TRUE(shown(*tab, "toastDurationLabel"));
}

TEST_F(NotificationsPreferencesViewTest, TheDurationStepsWithinOneToThirtySeconds)
{
    struct Case
    {
        double stored;
        const char* button;
        double expected;
        const char* shownAfter;
    };
    const Case cases[] = {
        { 5.0, "toastDurationPlus", 6.0, "Duration: 6 sec" },
        { 5.0, "toastDurationMinus", 4.0, "Duration: 4 sec" },
        { 29.0, "toastDurationPlus", 30.0, "Duration: 30 sec" },
        { 2.0, "toastDurationMinus", 1.0, "Duration: 1 sec" },
        { 7.9, "toastDurationPlus", 8.0, "Duration: 8 sec" },
    };
    for (const Case& c : cases) {
        ui.defaults().set(Keys::ToastDurationKey, c.stored);
        auto tab = showTab();
        Ui::click(*tab, c.button);
        EXPECT_EQ(ui.defaults().number(Keys::ToastDurationKey, -1), c.expected) << c.stored << c.button;
        EXPECT_EQ(durationShown(*tab), QLatin1String(c.shownAfter));
    }
    // A stored value that is no number reads as the default the stepper steps from.
    ui.defaults().set(Keys::ToastDurationKey, std::numeric_limits<double>::quiet_NaN());
    auto unreadable = showTab();
    EXPECT_EQ(durationShown(*unreadable), QStringLiteral("Duration: 5 sec"));
    Ui::click(*unreadable, "toastDurationPlus");
    EXPECT_EQ(durationShown(*unreadable), QStringLiteral("Duration: 6 sec"));

    ui.defaults().set(Keys::ToastDurationKey, 30.0);
    auto top = showTab();
    EXPECT_FALSE(Ui::findWidget(*top, "toastDurationPlus")->isEnabled());
    EXPECT_TRUE(Ui::findWidget(*top, "toastDurationMinus")->isEnabled());
    ui.defaults().set(Keys::ToastDurationKey, 1.0);
    auto bottom = showTab();
    EXPECT_FALSE(Ui::findWidget(*bottom, "toastDurationMinus")->isEnabled());
}

TEST_F(NotificationsPreferencesViewTest, ColoursAndPickersStoreWhatTheyShowAndMoveThePreview)
{
    auto tab = showTab();
    auto* preview = Ui::find<ToastPreview>(*tab, "toastPreview");
    const QRect topCentre = preview->cardGeometry();

    ui.prompter.answerColor(QColor(255, 128, 0, 128));
    Ui::click(*tab, "toastBackgroundColor");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ui.defaults().string(Keys::ToastBackgroundColorKey) == QStringLiteral("#FF8000"); }));
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { QStringLiteral("Background Color") });
    EXPECT_EQ(Ui::find<QAbstractButton>(*tab, "toastBackgroundColor")->text(), QStringLiteral("#FF8000"));
    ui.prompter.answerColor(std::nullopt);
    Ui::click(*tab, "toastTextColor");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.prompter.askedTitles().size() == 2; }));
    EXPECT_FALSE(ui.defaults().contains(Keys::ToastTextColorKey)) << "a cancelled pick stores nothing";

    choose(*tab, "toastPosition", QStringLiteral("Bottom Right"));
    EXPECT_EQ(ui.defaults().string(Keys::ToastPositionKey), QStringLiteral("bottomRight"));
    const QRect corner = preview->cardGeometry();
    EXPECT_GT(corner.top(), topCentre.top());
    EXPECT_EQ(preview->width() - 1 - corner.right(), 16);
    EXPECT_EQ(preview->height() - 1 - corner.bottom(), 16);

    choose(*tab, "toastSize", QStringLiteral("Small"));
    choose(*tab, "toastTextSize", QStringLiteral("Large"));
    EXPECT_EQ(ui.defaults().string(Keys::ToastSizeKey), QStringLiteral("small"));
    EXPECT_EQ(ui.defaults().string(Keys::ToastTextSizeKey), QStringLiteral("large"));
}

TEST_F(NotificationsPreferencesViewTest, UnknownStoredValuesShowAsNoChoiceAndStayStored)
{
    ui.defaults().set(Keys::ToastPositionKey, QStringLiteral("middle"));
    ui.defaults().set(Keys::ToastSizeKey, QStringLiteral("huge"));
    ui.defaults().set(Keys::ToastBackgroundColorKey, QStringLiteral("not a colour"));
    auto tab = showTab();
    EXPECT_EQ(Ui::find<QComboBox>(*tab, "toastPosition")->currentIndex(), -1);
    EXPECT_EQ(Ui::find<QComboBox>(*tab, "toastSize")->currentIndex(), -1);
    EXPECT_EQ(Ui::find<QAbstractButton>(*tab, "toastBackgroundColor")->text(), QStringLiteral("#000000"));
    Ui::click(*tab, "enableAudioReminders");
    EXPECT_EQ(ui.defaults().string(Keys::ToastPositionKey), QStringLiteral("middle"));
    EXPECT_EQ(ui.defaults().string(Keys::ToastBackgroundColorKey), QStringLiteral("not a colour"));
}

// The guide opens from the vocal switch's button, speaks a sample or says the
// voice is missing, stays open while it does, and closes with Done.
TEST_F(NotificationsPreferencesViewTest, TheVocalGuideOpensSpeaksASampleAndCloses)
{
    auto tab = showTab();
    EXPECT_FALSE(shown(*tab, "installVocalShortcut")) << "the guide's button waits for vocal reminders";
    Ui::click(*tab, "enableVocalReminders");
    ASSERT_TRUE(shown(*tab, "installVocalShortcut"));
    EXPECT_EQ(Ui::find<QAbstractButton>(*tab, "installVocalShortcut")->text(),
        QStringLiteral("Install Vocal Reminder Shortcut"));

    const auto openGuide = [&] {
        Ui::click(*tab, "installVocalShortcut");
        VocalReminderGuide* guide = nullptr;
        EXPECT_TRUE(Ui::waitUntil([&] {
            guide = qobject_cast<VocalReminderGuide*>(QApplication::activeModalWidget());
            return guide != nullptr;
        }));
        return guide;
    };
    VocalReminderGuide* guide = openGuide();
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->windowTitle(), QStringLiteral("Install Shortcut"));
    QStringList texts;
    for (const QLabel* label : guide->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(
        texts.contains(QStringLiteral("2. Install speech-dispatcher: sudo apt install speech-dispatcher")));
    EXPECT_FALSE(texts.join(u' ').contains(QStringLiteral("Apple"))) << "no other platform's steps";
    guide->resize(280, 400);
    Ui::settle();
    auto* page = guide->findChild<QScrollArea*>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->verticalScrollBar()->maximum() > 0) << "a narrow guide wraps and scrolls";
    EXPECT_LE(page->widget()->width(), page->viewport()->width()) << "and never scrolls sideways";

    Ui::click(*guide, "speakSample");
    EXPECT_EQ(speaker->spoken, QStringList { VocalReminderGuide::sampleText() });
    EXPECT_TRUE(guide->isVisible()) << "speaking leaves the guide open";
    speaker->available = false;
    Ui::click(*guide, "speakSample");
    EXPECT_EQ(speaker->spoken.size(), 1);
    EXPECT_TRUE(Ui::find<QLabel>(*guide, "speechStatus")
                    ->text()
                    .startsWith(QStringLiteral("speech-dispatcher is not installed")));

    const QPointer<VocalReminderGuide> watched(guide);
    Ui::click(*guide, "guideDone");
    EXPECT_TRUE(Ui::waitUntil([&] { return !watched; })) << "Done closes the guide";
    EXPECT_TRUE(ui.defaults().boolean(Keys::VocalRemindersKey).value_or(false))
        << "the guide changes nothing";
    EXPECT_EQ(ui.defaults().keys().size(), 1);
}

} // namespace
