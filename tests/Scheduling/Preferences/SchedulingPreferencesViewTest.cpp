#include "Support/NoSpecialDays.h"
#include "Support/UiTest.h"

#include "Veyrune/Calendar/Views/CalendarScreen.h"
#include "Veyrune/Calendar/Views/TimeGridView.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Scheduling/Preferences/ClockTimePicker.h"
#include "Veyrune/Scheduling/Preferences/SchedulingPreferencesView.h"
#include "Veyrune/Scheduling/Preferences/State/SchedulingPreferencesState.h"
#include "Veyrune/Scheduling/Preferences/UnavailableBlockCard.h"
#include "Veyrune/Theme/LTRTextField.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/ToggleChip.h"
#include "Veyrune/Theme/ToggleSwitch.h"
#include "Veyrune/Theme/TwentyFourHourPicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

// The scheduling tab on real widgets, driven like a user; signed out, so
// the server mirror sends nothing and the stored list is the one truth.
namespace {

class SchedulingPreferencesViewTest : public UiTest
{
protected:
    void open()
    {
        view = std::make_unique<SchedulingPreferencesView>(ui.env());
        view->resize(720, 900);
        Ui::show(*view);
        Ui::settle();
    }

    std::optional<QString> stored(const char* key) { return ui.defaults().string(QString::fromLatin1(key)); }

    QList<HabitUnavailableBlock> storedBlocks()
    {
        const auto data = ui.defaults().data(QStringLiteral("profile.unavailableBlocks"));
        return data ? HabitUnavailableBlock::decodeList(*data).value_or(QList<HabitUnavailableBlock> {})
                    : QList<HabitUnavailableBlock> {};
    }

    void storeBlocks(const QList<HabitUnavailableBlock>& blocks)
    {
        ui.defaults().set(
            QStringLiteral("profile.unavailableBlocks"), HabitUnavailableBlock::encodeList(blocks));
    }

    static void pickOnTwelveHourClock(ClockTimePicker& picker, QTime time)
    {
        ASSERT_TRUE(picker.twelveHourField());
        picker.twelveHourField()->setTime(time);
    }

    static void pickOnTwentyFourHourClock(ClockTimePicker& picker, int hour, int minute)
    {
        ASSERT_TRUE(picker.twentyFourHourPicker());
        Ui::find<QComboBox>(*picker.twentyFourHourPicker(), QStringLiteral("hourMenu"))->activated(hour);
        Ui::find<QComboBox>(*picker.twentyFourHourPicker(), QStringLiteral("minuteMenu"))->activated(minute);
    }

    std::unique_ptr<SchedulingPreferencesView> view;
};

TEST_F(SchedulingPreferencesViewTest, WakeAndBedAreShownAndPickedOnBothClocks)
{
    storeBlocks({});
    open();
    auto* wake = Ui::find<ClockTimePicker>(*view, QStringLiteral("wakeTime"));
    auto* bed = Ui::find<ClockTimePicker>(*view, QStringLiteral("bedTime"));
    ASSERT_TRUE(wake->twelveHourField());
    EXPECT_EQ(wake->twelveHourField()->text(), QStringLiteral("7:30 AM"));
    EXPECT_EQ(bed->twelveHourField()->text(), QStringLiteral("10:30 PM"));
    EXPECT_FALSE(Ui::find<QComboBox>(*view, QStringLiteral("timeZone"))->isEnabled());
    EXPECT_EQ(Ui::find<QComboBox>(*view, QStringLiteral("defaultDuration"))->currentText(), u"1 hour");
    EXPECT_FALSE(stored("profile.use24HourFormat")) << "opening writes nothing";
    EXPECT_FALSE(ui.defaults().contains(QStringLiteral("profile.autoDetectTimeZone")));

    pickOnTwelveHourClock(*wake, QTime(0, 5));
    EXPECT_EQ(stored("profile.wakeTime"), u"00:05") << "12:05 AM";
    EXPECT_FALSE(stored("profile.bedTime")) << "an unset bed time stays unset";

    Ui::click(*view, QStringLiteral("use24HourFormat"));
    EXPECT_EQ(ui.defaults().boolean(QStringLiteral("profile.use24HourFormat")), true);
    ASSERT_TRUE(bed->twentyFourHourPicker());
    EXPECT_FALSE(bed->twelveHourField());
    EXPECT_EQ(
        Ui::find<QComboBox>(*bed->twentyFourHourPicker(), QStringLiteral("hourMenu"))->currentText(), u"22");
    pickOnTwentyFourHourClock(*bed, 23, 15);
    EXPECT_EQ(stored("profile.bedTime"), u"23:15");

    Ui::click(*view, QStringLiteral("autoDetectTimeZone"));
    auto* zone = Ui::find<QComboBox>(*view, QStringLiteral("timeZone"));
    ASSERT_TRUE(zone->isEnabled());
    zone->textActivated(QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(stored("profile.timeZoneId"), u"Asia/Tokyo");
    auto* duration = Ui::find<QComboBox>(*view, QStringLiteral("defaultDuration"));
    duration->activated(duration->findText(QStringLiteral("1.5 hours")));
    EXPECT_EQ(ui.defaults().integer(QStringLiteral("calendar.defaultTaskDurationMinutes")), 90);
}

TEST_F(SchedulingPreferencesViewTest, BlocksAreAddedEditedAndDeletedInTheirCards)
{
    storeBlocks({});
    open();
    EXPECT_TRUE(Ui::find<QLabel>(*view, QStringLiteral("noBlocksCaption"))->isVisible());
    Ui::click(*view, QStringLiteral("addBlock"));
    Ui::click(*view, QStringLiteral("addBlock"));
    ASSERT_EQ(view->cards().size(), 2);
    EXPECT_FALSE(Ui::find<QLabel>(*view, QStringLiteral("noBlocksCaption"))->isVisible());

    UnavailableBlockCard* first = view->cards()[0];
    first->titleField()->setFocus();
    QTest::keyClicks(first->titleField(), QStringLiteral("Gym"));
    EXPECT_TRUE(first->titleField()->hasFocus()) << "typing keeps the card";
    QTest::mouseClick(first->dayButton(3), Qt::LeftButton);
    QTest::mouseClick(first->dayButton(1), Qt::LeftButton);
    pickOnTwelveHourClock(*first->endPicker(), QTime(19, 5));
    QList<HabitUnavailableBlock> blocks = storedBlocks();
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].label, u"Gym");
    EXPECT_EQ(blocks[0].days, QList<qint64>({ 1, 3 }));
    EXPECT_EQ(blocks[0].startTime, u"09:00");
    EXPECT_EQ(blocks[0].endTime, u"19:05") << "7:05 PM";
    EXPECT_TRUE(first->dayButton(1)->isChecked());
    auto* chosen = qobject_cast<ToggleChip*>(first->dayButton(3));
    auto* unchosen = qobject_cast<ToggleChip*>(first->dayButton(2));
    ASSERT_TRUE(chosen && unchosen);
    EXPECT_EQ(chosen->hue(), VeyruneThemes::accentColor(ui.env().theme.theme(), QApplication::palette()));
    EXPECT_EQ(chosen->textColor(), QColor(Qt::white)) << "a chosen day's letter is white on the accent";
    EXPECT_NE(unchosen->textColor(), QColor(Qt::white));

    const QUuid second = blocks[1].id;
    QTest::mouseClick(first->deleteButton(), Qt::LeftButton);
    Ui::settle();
    blocks = storedBlocks();
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].id, second);
    ASSERT_EQ(view->cards().size(), 1);
    EXPECT_TRUE(view->cards()[0]->titleField()->text().isEmpty()) << "the card shows what was the second";
}

// A day not chosen is washed 6 % with the words' colour; the two times and
// their words stand one step of 12 apart all along the row.
TEST_F(SchedulingPreferencesViewTest, TheCardsDaysAndTimesKeepTheirOwnRoom)
{
    storeBlocks({ HabitUnavailableBlock {} });
    open();
    ASSERT_EQ(view->cards().size(), 1);
    UnavailableBlockCard* card = view->cards()[0];
    auto* day = qobject_cast<ToggleChip*>(card->dayButton(2));
    ASSERT_TRUE(day);
    ASSERT_FALSE(day->isChecked());
    const QPalette& palette = day->palette();
    EXPECT_EQ(day->fill(),
        ReadableColor::blend(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.06));

    QLabel* endWords = nullptr;
    for (QLabel* label : card->findChildren<QLabel*>())
        if (label->text() == u"End")
            endWords = label;
    ASSERT_TRUE(endWords);
    QWidget* start = card->startPicker();
    const int gap
        = endWords->mapTo(card, QPoint(0, 0)).x() - start->mapTo(card, QPoint(start->width(), 0)).x();
    EXPECT_EQ(gap, 12) << "from the start time to the word End";
}

TEST_F(SchedulingPreferencesViewTest, AnUnreadableEndShowsNineAndTheClockSwitchReachesEveryCard)
{
    HabitUnavailableBlock odd;
    odd.label = QStringLiteral("Late");
    odd.startTime = QStringLiteral("07:30");
    odd.endTime = QStringLiteral("soon");
    storeBlocks({ odd });
    open();
    ASSERT_EQ(view->cards().size(), 1);
    UnavailableBlockCard* card = view->cards()[0];
    EXPECT_EQ(card->startPicker()->twelveHourField()->text(), u"7:30 AM");
    EXPECT_EQ(card->endPicker()->twelveHourField()->text(), u"9:00 AM");
    Ui::click(*view, QStringLiteral("use24HourFormat"));
    ASSERT_TRUE(card->startPicker()->twentyFourHourPicker());
    pickOnTwentyFourHourClock(*card->startPicker(), 9, 5);
    EXPECT_EQ(storedBlocks()[0].startTime, u"09:05");
    EXPECT_EQ(storedBlocks()[0].endTime, u"soon") << "unchanged until an end is picked";
}

// Nothing stored and the server unreachable (signed out here): the section
// says the blocks could not be loaded and offers a retry, not editing.
TEST_F(SchedulingPreferencesViewTest, AFailedServerReadOffersARetryInsteadOfEditing)
{
    open();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Ui::find<QLabel>(*view, QStringLiteral("blocksLoadProblem"))->isVisible(); }));
    EXPECT_TRUE(Ui::find<QPushButton>(*view, QStringLiteral("retryBlocks"))->isVisible());
    EXPECT_FALSE(Ui::find<QPushButton>(*view, QStringLiteral("addBlock"))->isEnabled());
    EXPECT_FALSE(Ui::find<QLabel>(*view, QStringLiteral("noBlocksCaption"))->isVisible());
    Ui::click(*view, QStringLiteral("retryBlocks"));
    Ui::settle();
    EXPECT_TRUE(Ui::find<QLabel>(*view, QStringLiteral("blocksLoadProblem"))->isVisible());
    EXPECT_FALSE(ui.defaults().contains(QStringLiteral("profile.unavailableBlocks")));
}

TEST_F(SchedulingPreferencesViewTest, ABlockAddedHereShowsInTheWeekView)
{
    storeBlocks({});
    open();
    Ui::click(*view, QStringLiteral("addBlock"));
    UnavailableBlockCard* card = view->cards()[0];
    QTest::keyClicks(card->titleField(), QStringLiteral("School run"));
    pickOnTwelveHourClock(*card->startPicker(), QTime(15, 0));
    pickOnTwelveHourClock(*card->endPicker(), QTime(16, 0));
    QTest::mouseClick(card->dayButton(1), Qt::LeftButton);
    view.reset();

    NoSpecialDays days;
    MainWindowState window { ui.env(), days, {} };
    window.calendarFilters().setViewMode(CalendarViewMode::week);
    CalendarScreen screen(window);
    screen.resize(900, 700);
    Ui::show(screen);
    Ui::settle();
    QStringList shown;
    for (const auto& block : screen.timeGrid().blocks())
        if (block.item.title() == u"School run")
            shown.append(block.item.startDate().toLocalTime().toString(u"ddd HH:mm"));
    EXPECT_EQ(shown, QStringList({ "Mon 15:00" })) << "Mondays only";
}

} // namespace
