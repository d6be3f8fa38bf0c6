#include "Detail/Support/ShownSections.h"
#include "Support/RecordingOpener.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Reminder/ReminderDetail.h"
#include "Veyrune/Detail/Reminder/State/ReminderDetailState.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/DetailSection.h"
#include "Veyrune/Detail/Sections/FocusEntryRow.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Detail/Sections/TitleEditorSheet.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderCategory.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/PrioritySliderView.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>

// The reminder screen driven like a user: its title and cards, the due
// moment's quick picks, the location row, its notification and its deletion.
namespace {

class ReminderDetailScreen : public UiTest
{
protected:
    void SetUp() override
    {
        ui.signInOffline(me);
        reminder = ui.context().create<LocalReminder>(QUuid::createUuid(), QStringLiteral("Call the plumber"),
            now().addDays(1), std::nullopt, std::nullopt);
        reminder->setPending(false);
        ASSERT_TRUE(ui.context().save().ok());
    }

    ReminderDetail& open()
    {
        screen = std::make_unique<ReminderDetail>(
            ui.env(), reminder->localId(), std::make_unique<RecordingOpener>(opened));
        screen->resize(760, 1500);
        Ui::show(*screen);
        Ui::settle();
        return *screen;
    }

    QString text(const QString& name) const { return Ui::find<QLabel>(*screen, name)->text(); }
    bool shown(const QString& name) const { return Ui::findWidget(*screen, name)->isVisible(); }

    void typeLocation(const QString& location)
    {
        auto* field = Ui::find<QLineEdit>(*screen, "locationField");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        Ui::typeInto(*screen, "locationField", location);
        Ui::settle();
    }

    Popover& openCategoryMenu();
    static QToolButton* catalogueSwatch(Popover& menu, const QString& category, const QString& colour);

    const QUuid me = QUuid::createUuid();
    QList<QUrl> opened;
    LocalReminder* reminder = nullptr;
    std::unique_ptr<ReminderDetail> screen;
};

TEST_F(ReminderDetailScreen, ShowsItsCardsInTheirOneOrderWithoutSwitches)
{
    reminder->setTitle(QString());
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_EQ(text("reminderTitle"), "Untitled Reminder");
    EXPECT_EQ(shownSectionNames(*screen),
        QStringList({ "Description", "DateTime", "Priority", "Repeats", "Notifications", "Categories", "Tags",
            "Location" }));
    EXPECT_FALSE(Ui::find<QPushButton>(*screen, "openApps")->isVisible());
    auto* description = Ui::find<QPlainTextEdit>(*screen, "descriptionEditor");
    EXPECT_TRUE(description->toPlainText().isEmpty());
    EXPECT_EQ(description->placeholderText(), "Description");
}

// The reminder's own room: its description's words 12 in from every edge of
// a box washed at 5 %, its date chip 12 above and below its words, and 100
// under its last card.
TEST_F(ReminderDetailScreen, ItsDescriptionDateChipAndLastCardKeepTheirRoom)
{
    open();
    auto* editor = Ui::findWidget(*screen, QStringLiteral("descriptionEditor"));
    EXPECT_EQ(editor->parentWidget()->layout()->contentsMargins(), QMargins(12, 12, 12, 12));
    auto* chip = Ui::find<MenuChip>(*screen, "dateTimeButton");
    EXPECT_EQ(chip->sizeHint().height(), chip->fontMetrics().height() + 24);
    EXPECT_EQ(Ui::find<DetailPage>(*screen, "detailPage")->columnBottom(), 100);
}

TEST_F(ReminderDetailScreen, TheFirstDisplayMakesTheUsersNotificationOnceAtTimeWithAlarm)
{
    auto* other = ui.context().create<LocalReminderNotification>(QUuid::createUuid(), reminder->localId(),
        QUuid::createUuid(), false, NotificationTiming::none, false);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    screen.reset();
    open();
    const auto rows = ui.context().fetch<LocalReminderNotification>().value();
    ASSERT_EQ(rows.size(), 2) << "one of the user's own beside the other user's";
    const LocalReminderNotification* mine = rows[0] == other ? rows[1] : rows[0];
    EXPECT_EQ(mine->userId(), me);
    EXPECT_TRUE(mine->isEnabled());
    EXPECT_EQ(mine->timingRawValue(), "at_time");
    EXPECT_TRUE(mine->hasAlarm());
    EXPECT_EQ(mine->fireAt(), reminder->targetDate()) << "on from the start, so due at the reminder's time";
    EXPECT_EQ(ui.reminders.armed().size(), 1) << "armed once, when made";
    EXPECT_TRUE(text("reminderStatus").startsWith("Will notify at "));
    EXPECT_FALSE(other->isEnabled()) << "the other user's row is left alone";
    EXPECT_TRUE(Ui::find<ToggleSwitch>(*screen, "reminderEnabled")->isChecked());
}

TEST_F(ReminderDetailScreen, TodayAndTomorrowSetMidnightAndTheTimeFieldKeepsTheDay)
{
    struct Case
    {
        const char* name;
        QDateTime now;
        const char* button;
        QDateTime expected;
    };
    const QTimeZone berlin("Europe/Berlin");
    const Case cases[] {
        { "today at 15:30", QDateTime(QDate(2026, 3, 2), QTime(15, 30), berlin), "dateTimeToday",
            QDateTime(QDate(2026, 3, 2), QTime(0, 0), berlin) },
        { "tomorrow on a month's last day", QDateTime(QDate(2026, 3, 31), QTime(22, 10), berlin),
            "dateTimeTomorrow", QDateTime(QDate(2026, 4, 1), QTime(0, 0), berlin) },
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::setNow(c.now);
        Ui::click(*screen, "dateTimeButton");
        Ui::click(*screen, c.button);
        EXPECT_EQ(reminder->targetDate(), c.expected);
        EXPECT_TRUE(reminder->pending());
        EXPECT_EQ(reminder->updatedAt(), c.now);
        EXPECT_TRUE(Ui::findWidget(*screen, "dateTimeToday")->isVisible()) << "the popover stays open";
        auto* chip = Ui::find<MenuChip>(*screen, "dateTimeButton");
        EXPECT_TRUE(chip->text().contains(u"00:00"));
        EXPECT_TRUE(chip->isOpen()) << "its chevron points up";
        QTest::keyClick(Ui::findWidget(*screen, "dateTimeToday"), Qt::Key_Escape);
        Ui::settle();
        EXPECT_FALSE(chip->isOpen());
    }
}

// The due moment's pickers: the calendar 1.15 times the popover's words,
// the time field 1.3 times and as wide as the calendar, both in the theme's
// accent; the chevron springs through its turn, and a time stepped from the
// keyboard moves the hour or minute and keeps the day and the seconds.
TEST_F(ReminderDetailScreen, ThePickersAreLargeInTheAccentAndATimePickedKeepsItsSeconds)
{
    const QDateTime due(QDate(2026, 3, 4), QTime(9, 15, 42), QTimeZone::systemTimeZone());
    reminder->setTargetDate(due);
    ASSERT_TRUE(ui.context().save().ok());
    ui.theme().setTheme(VeyruneTheme::Forest, ThemeManager::Write::PublishOnly);
    open();
    auto* chip = Ui::find<MenuChip>(*screen, "dateTimeButton");
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_EQ(chip->chevronTurn(), 0) << "the chevron turns rather than flipping";
    EXPECT_TRUE(Ui::waitUntil([&] { return chip->chevronTurn() == 180; }));
    auto* popover = screen->findChild<Popover*>();
    ASSERT_TRUE(popover && popover->isVisible());
    auto* calendar = Ui::find(*popover, "dateTimeCalendar");
    auto* time = Ui::find<QTimeEdit>(*popover, "dateTimeTime");
    EXPECT_DOUBLE_EQ(calendar->font().pointSizeF(), popover->font().pointSizeF() * 1.15);
    EXPECT_DOUBLE_EQ(time->font().pointSizeF(), popover->font().pointSizeF() * 1.3);
    EXPECT_EQ(time->width(), calendar->width()) << "the time takes the popover's width too";
    const QColor accent = VeyruneThemes::accentColor(VeyruneTheme::Forest, popover->palette());
    for (const QWidget* picker : { calendar, static_cast<QWidget*>(time) }) {
        EXPECT_EQ(picker->palette().color(QPalette::Highlight), accent);
        EXPECT_EQ(picker->palette().color(QPalette::HighlightedText), ThemeColors::inkOn(accent));
    }

    time->setFocus(Qt::TabFocusReason);
    QTest::keyClick(time, Qt::Key_Up);
    Ui::settle();
    const QDateTime stored = reminder->targetDate().toLocalTime();
    EXPECT_NE(stored.time(), due.time()) << "the step was taken";
    EXPECT_EQ(stored.date(), due.date());
    EXPECT_EQ(stored.time().hour(), time->time().hour());
    EXPECT_EQ(stored.time().minute(), time->time().minute());
    EXPECT_EQ(stored.time().second(), 42);
    EXPECT_TRUE(reminder->pending());
}

// The reminder screen borrows the goal screen's title sheet, words and all.
TEST_F(ReminderDetailScreen, TheTitleSheetKeepsTheGoalScreensWords)
{
    open();
    Ui::click(*screen, "editTitle");
    TitleEditorSheet* sheet = nullptr;
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(sheet = screen->findChild<TitleEditorSheet*>()); }));
    EXPECT_EQ(sheet->windowTitle(), "Edit Goal Title");
    EXPECT_EQ(Ui::find<QLineEdit>(*sheet, "titleField")->placeholderText(), "Goal Title");
    sheet->reject();
}

// The rule in words is the editor's business: the card shows no summary.
TEST_F(ReminderDetailScreen, TheRepeatsCardShowsTheEditorWithoutASummary)
{
    open();
    Ui::click(*screen, "repeatsSwitch");
    EXPECT_TRUE(reminder->repeatsEnabled());
    EXPECT_TRUE(Ui::find(*screen, "repeatsEditor")->isVisible());
    EXPECT_FALSE(Ui::find(*screen, "repeatsSummary")->isVisible());
}

// A typed sentence may store "3 times per week"; the card reads that count as
// every 3 weeks, and what it writes repeats as it reads.
TEST_F(ReminderDetailScreen, ARuleWrittenFromTheCardRepeatsEveryCountPeriods)
{
    reminder->setRepeatsEnabled(true);
    reminder->setRepeatsCount(3);
    reminder->setRepeatsPer(QStringLiteral("weekly"));
    reminder->setRepeatsMode(QStringLiteral("timesPer"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    Ui::click(*screen, "repeatsSwitch");
    ASSERT_FALSE(reminder->repeatsEnabled());
    Ui::click(*screen, "repeatsSwitch");
    ASSERT_TRUE(reminder->repeatsEnabled());
    EXPECT_EQ(reminder->repeatsMode(), QStringLiteral("every"));
    EXPECT_EQ(reminder->repeatsCount(), 3);
}

// Another device may leave a rule's fields filled while repeats are off; the
// card then starts from the plain rule, not from the one that is not in force.
TEST_F(ReminderDetailScreen, ARuleStoredOffOpensAsThePlainRule)
{
    reminder->setRepeatsEnabled(false);
    reminder->setRepeatsCount(3);
    reminder->setRepeatsPer(QStringLiteral("monthly"));
    reminder->setRepeatsWeekdays(QStringLiteral("1,3"));
    reminder->setRepeatsEndType(QStringLiteral("after_occurrences"));
    reminder->setRepeatsEndOccurrences(4);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    Ui::click(*screen, "repeatsSwitch");
    ASSERT_TRUE(reminder->repeatsEnabled());
    EXPECT_EQ(reminder->repeatsCount(), 1);
    EXPECT_NE(reminder->repeatsPer(), QStringLiteral("monthly"));
    EXPECT_EQ(reminder->repeatsWeekdays(), std::nullopt);
    EXPECT_EQ(reminder->repeatsEndType(), QStringLiteral("never"));
    EXPECT_EQ(reminder->repeatsEndOccurrences(), std::nullopt);
}

// A reminder names its period by the frequency its editor shows, and reads
// the unit an older row or another device stored the same way.
TEST_F(ReminderDetailScreen, TheRuleIsStoredByItsFrequencyWord)
{
    reminder->setRepeatsEnabled(true);
    reminder->setRepeatsCount(2);
    reminder->setRepeatsPer(QStringLiteral("month"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    Ui::click(*screen, "repeatsSwitch");
    Ui::click(*screen, "repeatsSwitch");
    ASSERT_TRUE(reminder->repeatsEnabled());
    EXPECT_EQ(reminder->repeatsPer(), QStringLiteral("monthly"));
    EXPECT_EQ(reminder->repeatsCount(), 2);
}

TEST_F(ReminderDetailScreen, ANewCategoryIsOfferedTheNamedColoursWithoutWhiteAndBlack)
{
    open();
    EXPECT_EQ(offeredCategoryColours(*screen), namedCategoryColours());
}

// A reminder's colour popover stands its swatches 12 from its top and sides (Clear 4 more from its
// bottom) and 12 apart, at least 240 wide.
TEST_F(ReminderDetailScreen, TheNewCategorysColourPopoverKeepsTwelveAllRound)
{
    open();
    expectCategoryColoursRoom(*screen, QMargins(12, 12, 12, 16));
}

TEST_F(ReminderDetailScreen, ALocationIsALinkOrAnAddressWithDirections)
{
    open();
    typeLocation(QStringLiteral("HTTPS://Example.com/booking"));
    EXPECT_EQ(reminder->location(), "HTTPS://Example.com/booking");
    EXPECT_TRUE(reminder->pending());
    auto* button = Ui::find<QToolButton>(*screen, "locationOpen");
    ASSERT_TRUE(button->isVisible());
    EXPECT_TRUE(button->text().contains(u"example.com")) << "the host alone";
    EXPECT_FALSE(button->text().contains(u"booking"));
    Ui::click(*screen, "locationOpen");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].host(), "example.com");
    typeLocation(QStringLiteral("https://www.example.com/booking"));
    EXPECT_EQ(button->text(), "www.example.com") << "a reminder's link keeps its www";

    typeLocation(QStringLiteral("Alexanderplatz 1, Berlin"));
    EXPECT_TRUE(button->isVisible()) << "directions need no map, and nothing is looked up first";
    EXPECT_EQ(button->text(), "Get directions from current location");
    EXPECT_EQ(button->accessibleName(), "Get directions from current location");
    Ui::click(*screen, "locationOpen");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].host(), "www.openstreetmap.org");
    EXPECT_TRUE(opened[1].query(QUrl::FullyDecoded).contains(u"to=Alexanderplatz 1, Berlin"));

    typeLocation(QString());
    EXPECT_EQ(reminder->location(), std::nullopt);
    EXPECT_FALSE(button->isVisible());
}

// A catalog this small may be one a first sync has not brought yet: opening
// the menu then asks the next sync to read everything again.
TEST_F(ReminderDetailScreen, TheCategoryMenuOfASmallCatalogAsksForAWholeRead)
{
    SyncWatermark watermark(ui.context(), ui.defaults());
    for (const char* name : { "Home", "Work" })
        ui.context().create<LocalCategory>(
            QUuid::createUuid(), QString::fromLatin1(name), std::nullopt, std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(watermark.advance(42));
    open();
    Ui::click(*screen, "categoryMenuButton");
    EXPECT_EQ(watermark.stored(), std::nullopt) << "two categories";

    ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Garden"), std::nullopt, std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(watermark.advance(43));
    screen.reset();
    open();
    Ui::click(*screen, "categoryMenuButton");
    EXPECT_EQ(watermark.stored(), 43) << "three categories are enough";
}

// The calendar colours a reminder by its own category: the one linked last,
// cleared by removing any of them. Its links keep no time.
TEST_F(ReminderDetailScreen, TheCategoryLinkedLastIsItsOwnUntilAnyIsRemoved)
{
    open();
    const auto addCategory = [&](const char* name) {
        Ui::typeInto(*screen, "newCategoryName", QString::fromLatin1(name));
        Ui::click(*screen, "addCategory");
        Ui::settle();
    };
    const auto categoryNamed = [&](const QString& name) {
        for (const LocalCategory* category : ui.context().fetch<LocalCategory>().value())
            if (category->name() == name)
                return category->localId();
        return QUuid();
    };
    addCategory("Home");
    EXPECT_EQ(reminder->categoryId(), categoryNamed(QStringLiteral("Home")));
    EXPECT_EQ(reminder->categoryName(), "Home");
    EXPECT_TRUE(reminder->pending());
    addCategory("Work");
    EXPECT_EQ(reminder->categoryId(), categoryNamed(QStringLiteral("Work")));
    EXPECT_EQ(reminder->categoryName(), "Work");
    for (const LocalReminderCategory* link : ui.context().fetch<LocalReminderCategory>().value())
        EXPECT_EQ(link->createdAt(), std::nullopt);

    reminder->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    Ui::click(*screen, "removeChip_Home");
    Ui::settle();
    EXPECT_EQ(reminder->categoryId(), std::nullopt) << "removing any category clears its own";
    EXPECT_EQ(reminder->categoryName(), std::nullopt);
    EXPECT_TRUE(reminder->pending());
    EXPECT_EQ(ui.context().fetchCount<LocalReminderCategory>().value(), 1) << "Work stays linked";
}

TEST_F(ReminderDetailScreen, DeletingACategoryOrTagAsksInTheRemindersWords)
{
    ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Home"), std::nullopt, std::nullopt);
    ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("Errand"), std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    const struct
    {
        const char* menu;
        const char* trash;
        const char* title;
        const char* message;
        const char* popover;
        // The tag manager hangs from its button without an arrow.
        bool arrow;
    } cases[] = { { "categoryMenuButton", "delete_Home", "Delete Category?",
                      "This will delete the category and remove it from this reminder. This action cannot be "
                      "undone.",
                      "Category menu", true },
        { "tagMenuButton", "delete_Errand", "Delete Tag?",
            "This will delete the tag and remove it from this reminder. This action cannot be undone.",
            "Manage Tags", false } };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.title);
        Ui::click(*screen, entry.menu);
        EXPECT_EQ(Ui::find<Popover>(*screen, entry.popover)->isArrowShown(), entry.arrow);
        ui.prompter.answerConfirm(false);
        Ui::click(*screen, entry.trash);
        Ui::settle();
        ASSERT_FALSE(ui.prompter.askedQuestions().isEmpty());
        EXPECT_EQ(ui.prompter.askedQuestions().last().title, entry.title);
        EXPECT_EQ(ui.prompter.askedQuestions().last().text, entry.message);
    }
    EXPECT_EQ(ui.context().fetchCount<LocalCategory>().value(), 1) << "\"Cancel\" deletes nothing";
    EXPECT_EQ(ui.context().fetchCount<LocalTag>().value(), 1);
}

// Both managers keep 12 round their lists and 10 more at their sides, the
// tag manager too, which hangs without an arrow.
TEST_F(ReminderDetailScreen, TheCategoryAndTagManagersKeepTheirMargins)
{
    open();
    const struct
    {
        const char* button;
        const char* popover;
    } menus[] = { { "categoryMenuButton", "Category menu" }, { "tagMenuButton", "Manage Tags" } };
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.button);
        Ui::click(*screen, menu.button);
        auto* shown = Ui::find<Popover>(*screen, menu.popover);
        ASSERT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->content()->contentsMargins(), QMargins(22, 12, 22, 12));
        shown->close();
        Ui::settle();
    }
}

// The category menu over one category the reminder has (Home) and one it has
// not (Garden), the reminder saved as sent.
Popover& ReminderDetailScreen::openCategoryMenu()
{
    open();
    Ui::typeInto(*screen, "newCategoryName", QStringLiteral("Home"));
    Ui::click(*screen, "addCategory");
    Ui::settle();
    reminder->setPending(false);
    EXPECT_TRUE(ui.context().save().ok());
    Ui::click(*screen, "categoryMenuButton");
    return *Ui::find<Popover>(*screen, "Category menu");
}

// The swatch of `colour` in the row of every category that holds `category`'s link button.
QToolButton* ReminderDetailScreen::catalogueSwatch(
    Popover& menu, const QString& category, const QString& colour)
{
    for (QToolButton* swatch : menu.findChildren<QToolButton*>(QStringLiteral("swatch_") + colour))
        if (swatch->parentWidget()->parentWidget()->findChild<QToolButton*>(
                QStringLiteral("assign_") + category))
            return swatch;
    return nullptr;
}

// Each row of the category menu stands its swatches 12 apart like the rest of
// the row: 20 wide in the linked row, 16 in the row of every category.
TEST_F(ReminderDetailScreen, TheCategoryMenuRowsStandTheirSwatchesTwelveApart)
{
    ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Garden"), std::nullopt, std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    Popover* menu = &openCategoryMenu();
    ASSERT_TRUE(menu->isVisible());

    const struct
    {
        const char* row;
        int diameter;
        int rows;
    } sizes[] = { { "linked", 20, 1 }, { "catalogue", 16, 2 } };
    const QList<QToolButton*> reds = menu->findChildren<QToolButton*>(QStringLiteral("swatch_red"));
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.row);
        int rows = 0;
        for (const QToolButton* red : reds) {
            if (red->width() != size.diameter)
                continue;
            ++rows;
            const auto* orange
                = red->parentWidget()->findChild<QToolButton*>(QStringLiteral("swatch_orange"));
            ASSERT_TRUE(orange);
            EXPECT_EQ(orange->x() - red->geometry().right() - 1, 12);
        }
        EXPECT_EQ(rows, size.rows);
    }
}

// Recolouring a category the reminder does not have still marks the reminder
// changed; the menu stays open, its row rings the new colour and its dot takes it.
TEST_F(ReminderDetailScreen, RecolouringFromTheCategoryMenuShowsTheNewColourAtOnce)
{
    auto* garden = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Garden"), std::nullopt, std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    Popover& menu = openCategoryMenu();
    QToolButton* red = catalogueSwatch(menu, QStringLiteral("Garden"), QStringLiteral("red"));
    ASSERT_TRUE(red);
    EXPECT_FALSE(red->isChecked());
    Ui::click(*red, red->rect().center());
    Ui::settle();
    ASSERT_TRUE(garden->colorHex());
    EXPECT_TRUE(garden->colorHex()->startsWith(u'#'));
    EXPECT_EQ(*garden->colorHex(), garden->colorHex()->toUpper()) << "six upper-case digits";
    EXPECT_TRUE(reminder->pending()) << "Garden is not the reminder's, the reminder changed all the same";
    EXPECT_TRUE(menu.isVisible()) << "recolouring keeps the menu open";
    red = catalogueSwatch(menu, QStringLiteral("Garden"), QStringLiteral("red"));
    ASSERT_TRUE(red);
    EXPECT_TRUE(red->isChecked()) << "the ring moves to the chosen colour";
    const QList<QWidget*> parts = red->parentWidget()->parentWidget()->findChildren<QWidget*>();
    EXPECT_TRUE(std::any_of(parts.cbegin(), parts.cend(), [](const QWidget* part) {
        return part->accessibleName() == u"Colour";
    })) << "the row's dot shows the colour it now has";
}

// With in-focus effects on, the reminder's priority glow stands at its strong
// level from the first showing, without pulsing, through the effects being
// switched off and on again.
TEST_F(ReminderDetailScreen, ThePriorityGlowStandsStillAtItsStrongLevel)
{
    reminder->setPriority(6);
    ASSERT_TRUE(ui.context().save().ok());
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    open();
    auto* slider = Ui::find<PrioritySliderView>(*screen, "prioritySlider");
    const auto standsStill = [&] {
        const QList<QVariantAnimation*> animations = slider->findChildren<QVariantAnimation*>();
        return std::none_of(animations.cbegin(), animations.cend(),
            [](const QVariantAnimation* a) { return a->state() == QAbstractAnimation::Running; });
    };
    EXPECT_EQ(slider->glow().opacity(), 1.0);
    EXPECT_TRUE(standsStill());

    ui.theme().setInFocusEnabled(false, ThemeManager::Write::PublishOnly);
    Ui::settle();
    EXPECT_EQ(slider->glow().opacity(), 0) << "off, nothing glows";
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    Ui::settle();
    EXPECT_EQ(slider->glow().opacity(), 1.0);
    EXPECT_TRUE(standsStill());
}

// A linked tag's row in "Manage Tags" keeps its trash at the body's size; the
// same tag's row in "All Tags" at the caption's, smaller.
TEST_F(ReminderDetailScreen, TheCatalogueRowsTrashIsTheSmallerOne)
{
    open();
    Ui::typeInto(*screen, "newTagName", QStringLiteral("Errand"));
    Ui::click(*screen, "addTag");
    Ui::settle();
    Ui::click(*screen, "tagMenuButton");
    auto* menu = Ui::find<Popover>(*screen, "Manage Tags");
    ASSERT_TRUE(menu->isVisible());
    const QList<QToolButton*> trashes = menu->findChildren<QToolButton*>(QStringLiteral("delete_Errand"));
    ASSERT_EQ(trashes.size(), 2) << "one row in each list";
    const int linked = std::max(trashes[0]->iconSize().height(), trashes[1]->iconSize().height());
    const int catalogue = std::min(trashes[0]->iconSize().height(), trashes[1]->iconSize().height());
    EXPECT_EQ(linked, 16);
    EXPECT_LT(catalogue, linked);
}

// The tag row's field is padded 12 by 8; the row is clear at rest and darkened
// once its field has the focus.
TEST_F(ReminderDetailScreen, TheTagRowIsClearUntilItsFieldHasTheFocus)
{
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    open();
    auto* field = Ui::find<QLineEdit>(*screen, "newTagName");
    EXPECT_EQ(field->textMargins(), QMargins(12, 8, 12, 8));
    const auto* row = qobject_cast<FocusEntryRow*>(field->parentWidget());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->fill().alpha(), 0) << "clear at rest";
    field->setFocus();
    EXPECT_TRUE(Ui::waitUntil([&] { return row->fill().alpha() > 0; })) << "darkened with the focus";
}

TEST_F(ReminderDetailScreen, DeletingAsksFirstThenMarksItDeletedAndWithdrawsItsNotification)
{
    const QDateTime changed = reminder->updatedAt();
    open();
    ui.prompter.answerConfirm(false);
    Ui::click(*screen, "deleteReminder");
    Ui::settle();
    EXPECT_FALSE(reminder->deletedAt());
    EXPECT_TRUE(ui.reminders.withdrawn().isEmpty());

    ui.prompter.answerConfirm(true);
    Ui::click(*screen, "deleteReminder");
    Ui::settle();
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList({ "Delete Reminder?", "Delete Reminder?" }));
    ui.context().rollback();
    EXPECT_TRUE(reminder->deletedAt());
    EXPECT_TRUE(reminder->pending());
    EXPECT_EQ(reminder->updatedAt(), changed) << "the deletion travels by its own time";
    EXPECT_EQ(ui.reminders.withdrawn(),
        (QList<FakeReminders::Armed> { { ItemKind::reminder, reminder->localId() } }));
}

} // namespace
