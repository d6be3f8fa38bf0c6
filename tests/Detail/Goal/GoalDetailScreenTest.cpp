#include "Detail/Support/PaintedListDriver.h"
#include "Detail/Support/ShownSections.h"
#include "Detail/Support/StepListDriver.h"
#include "GoalFixture.h"

#include "Support/StoreFile.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/Detail/Goal/State/GoalDetailState.h"
#include "Veyrune/Detail/Sections/ChoiceRow.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/FocusEntryRow.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Detail/Sections/WindowLayoutPopover.h"
#include "Veyrune/Detail/State/LinkChipsState.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/PrioritySliderView.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/StatusSelectionGlow.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleChip.h"
#include "Veyrune/Theme/ToggleSwitch.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Timers/State/CloudTimeCache.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QWindow>

#include <tuple>

// The goal screen driven like a user: what each section shows, and what a
// click, a key or typing leaves in the store.

namespace {

class GoalDetailScreen : public UiTest
{
protected:
    void SetUp() override { goal = GoalFixture::full(ui.context()); }

    GoalDetail& open()
    {
        screen = std::make_unique<GoalDetail>(ui.env(), goal->localId(), GoalFixture::partners());
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        return *screen;
    }

    QString text(const QString& name) const { return Ui::find<QLabel>(*screen, name)->text(); }

    QList<LocalGoal*> goals()
    {
        auto all = ui.context().fetch<LocalGoal>();
        return all ? *all : QList<LocalGoal*> {};
    }

    LocalStep* step(const QString& title)
    {
        for (LocalStep* candidate : goal->steps())
            if (candidate->title() == title)
                return candidate;
        return nullptr;
    }

    LocalGoal* goal = nullptr;
    std::unique_ptr<GoalDetail> screen;
};

TEST_F(GoalDetailScreen, ShowsTheGoalInEverySection)
{
    goal->setPending(false);
    const QDateTime changed = goal->updatedAt();
    ASSERT_TRUE(ui.context().save().ok());
    // Someone is signed in: the notifications card is theirs.
    ui.signInOffline(QUuid::createUuid());
    open();
    EXPECT_EQ(text("goalTitle"), "Run a half marathon");
    EXPECT_EQ(text("headerProgressText"), "2/6 complete");
    EXPECT_EQ(Ui::find<QPlainTextEdit>(*screen, "descriptionEditor")->toPlainText(),
        "Three runs a week, the long one on Sunday. Race day is in April.");
    EXPECT_TRUE(Ui::find<QAbstractButton>(*screen, "status_in_progress")->isChecked());
    EXPECT_EQ(Ui::find<QSlider>(*screen, "prioritySlider")->value(), 7);
    EXPECT_EQ(text("priorityLevelText"), "Level 7");
    EXPECT_EQ(text("targetDateCaption"), "1 month, 16 days");
    EXPECT_EQ(text("durationSummary"), "45 minutes per day");
    EXPECT_TRUE(Ui::find<ToggleSwitch>(*screen, "repeatsSwitch")->isChecked());
    EXPECT_EQ(StepListDriver::dueText(*screen, "Sign up for the race"), "Overdue 1 day");
    EXPECT_TRUE(StepListDriver::ticked(*screen, "Buy running shoes"));
    EXPECT_EQ(shownSectionNames(*screen),
        QStringList({ "Header", "Description", "Status", "Priority", "Difficulty", "StartDate", "TargetDate",
            "TimeOfDay", "TargetDuration", "Repeats", "Notifications", "Categories", "Tags", "Accountability",
            "Steps", "Apps", "Shortcuts" }));
    EXPECT_FALSE(goal->pending()) << "showing the goal writes nothing";
    EXPECT_EQ(goal->updatedAt(), changed);
}

TEST_F(GoalDetailScreen, RightAfterTheTimerStopsThePageShowsTheSessionAndTheStatusItWrote)
{
    goal->setStatus(QStringLiteral("todo"));
    ASSERT_TRUE(ui.context().save().ok());
    ui.timeCache().recordTimes(goal->localId(), 0, 0); // the cloud has none of it yet
    open();
    EXPECT_EQ(text("headerToday"), "48m") << "this morning's run, stored here but not yet sent";
    ui.timers.setTimedItem(goal->localId());
    ui.timers.setRunning(TimerState::Working, 720);
    EXPECT_EQ(text("headerToday"), "1h");

    // What the timer's stop writes: the finished session and the first start's status.
    auto* run = ui.context().create<LocalTimerSession>(QUuid::createUuid(), goal->localId(), std::nullopt,
        std::nullopt, QUuid::createUuid(), UiTest::now().addSecs(-720));
    run->complete(UiTest::now(), std::nullopt);
    goal->setStatus(QStringLiteral("in_progress"));
    ASSERT_TRUE(ui.context().save().ok());
    ui.timers.stopTimer();
    Ui::settle();
    EXPECT_EQ(text("headerToday"), "1h");
    EXPECT_TRUE(Ui::find<QAbstractButton>(*screen, "status_in_progress")->isChecked());
}

TEST_F(GoalDetailScreen, AStatusStoredAsItsLabelIsShownSelected)
{
    goal->setStatus(QStringLiteral("In Progress"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_TRUE(Ui::find<QAbstractButton>(*screen, "status_in_progress")->isChecked());
}

TEST_F(GoalDetailScreen, TypingADescriptionReachesTheGoalWhenTheEditorLosesFocus)
{
    open();
    auto* editor = Ui::find<QPlainTextEdit>(*screen, "descriptionEditor");
    editor->selectAll();
    Ui::typeInto(*screen, "descriptionEditor", "Sub two hours.");
    EXPECT_EQ(goal->desc(), "Three runs a week, the long one on Sunday. Race day is in April.")
        << "the typing waits for a pause";
    Ui::find(*screen, "prioritySlider")->setFocus();
    Ui::settle();
    EXPECT_EQ(goal->desc(), "Sub two hours.");
    EXPECT_TRUE(goal->pending());
}

TEST_F(GoalDetailScreen, TabLeavesTheDescriptionWithoutTypingIntoIt)
{
    open();
    auto* editor = Ui::find<QPlainTextEdit>(*screen, "descriptionEditor");
    const QString before = editor->toPlainText();
    Ui::pressKey(*screen, "descriptionEditor", Qt::Key_Tab);
    Ui::settle();
    EXPECT_FALSE(editor->hasFocus());
    EXPECT_EQ(editor->toPlainText(), before);
    EXPECT_FALSE(editor->toPlainText().contains(u'\t'));
}

// Tab visits every control on the page, card after card from the top, and
// never jumps back to a card above. Cards rebuild rows as focus leaves an
// edit, so controls are known by their kind, name and card.
TEST_F(GoalDetailScreen, TabReachesEveryControlInTheCardsOrder)
{
    open();
    const QList<DetailSection*> cards = screen->page().shownSections();
    const auto cardOf = [&](const QWidget* widget) {
        for (; widget; widget = widget->parentWidget())
            if (const auto found = std::find(cards.begin(), cards.end(), widget); found != cards.end())
                return int(found - cards.begin());
        return -1;
    };
    const auto known = [&](const QWidget* widget) {
        return QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" \"")
            + widget->objectName() + QStringLiteral("\" in card ") + QString::number(cardOf(widget));
    };

    QWidget* first = Ui::find<QPlainTextEdit>(*screen, "descriptionEditor");
    first->setFocus(Qt::TabFocusReason);
    Ui::settle();
    QSet<QString> visited;
    int lastCard = cardOf(first);
    QStringList order;
    for (int press = 0; press < 400; ++press) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        visited.insert(known(focused));
        order.append(known(focused));
        QTest::keyClick(focused, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        if (next == first)
            break;
        const int card = cardOf(next);
        if (card >= 0) {
            EXPECT_GE(card, lastCard) << "Tab went back up after: " << order.constLast().toStdString();
            lastCard = card;
        }
    }

    int reachable = 0;
    for (QWidget* widget : screen->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus)
            || widget->focusProxy() || cardOf(widget) < 0)
            continue;
        ++reachable;
        EXPECT_TRUE(visited.contains(known(widget)))
            << "never reached by Tab: " << known(widget).toStdString();
    }
    EXPECT_GT(reachable, 20);
    EXPECT_GE(visited.size(), reachable) << "the walk went round the page once";
}

TEST_F(GoalDetailScreen, CompletingARecurringGoalMakesItsNextOccurrenceOnce)
{
    open();
    Ui::click(*screen, "status_done");
    EXPECT_EQ(goal->status(), "done");
    ASSERT_EQ(goals().size(), 2);
    Ui::click(*screen, "status_in_progress");
    Ui::click(*screen, "status_done");
    EXPECT_EQ(goals().size(), 2) << "the next place of the series is taken already";
}

TEST_F(GoalDetailScreen, KeysOnTheSliderSetTheLevel)
{
    open();
    Ui::pressKey(*screen, "prioritySlider", Qt::Key_Right);
    EXPECT_EQ(goal->priority(), 8);
    EXPECT_EQ(text("priorityLevelText"), "Level 8");
    Ui::pressKey(*screen, "difficultySlider", Qt::Key_Home);
    EXPECT_EQ(goal->difficulty(), 1);
}

TEST_F(GoalDetailScreen, TheWheelCommitsTheLevelAndTheGlowsFollowTheFocusEffects)
{
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    open();
    auto* slider = Ui::find<PrioritySliderView>(*screen, "prioritySlider");
    // The page passes the wheel on to a slider only while it has the focus.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    slider->setFocus(Qt::TabFocusReason);
    Ui::wheel(*slider, slider->rect().center(), 1);
    EXPECT_EQ(goal->priority(), 8);
    EXPECT_EQ(text("priorityLevelText"), "Level 8");
    EXPECT_GT(slider->glow().opacity(), 0);
    auto* glow = Ui::find<StatusSelectionGlow>(*screen, "statusSelectionGlow");
    EXPECT_TRUE(glow->isVisible());
    EXPECT_EQ(glow->target(), Ui::find(*screen, "status_in_progress"));
    Ui::click(*screen, "status_done");
    EXPECT_EQ(glow->target(), Ui::find(*screen, "status_done")) << "the glow goes with the selection";

    ui.theme().setInFocusEnabled(false, ThemeManager::Write::PublishOnly);
    EXPECT_EQ(slider->glow().opacity(), 0);
    EXPECT_FALSE(glow->isVisible()) << "with in-focus effects off nothing glows";
}

// The status pills follow the card's title on its line, 6 apart.
TEST_F(GoalDetailScreen, TheStatusPillsStandBesideTheTitle)
{
    open();
    expectPillsBesideTitle(*screen, "statusSection", 6);
}

// The status pills not chosen are washed 8 % with the words' colour, a
// little clearer of the page than the chips of other rows.
TEST_F(GoalDetailScreen, TheStatusPillsNotChosenStandClearOfThePage)
{
    open();
    for (const char* name : { "status_todo", "status_done" }) {
        auto* pill = Ui::find<ToggleChip>(*screen, name);
        ASSERT_FALSE(pill->isChecked()) << name;
        const QPalette& palette = pill->palette();
        EXPECT_EQ(pill->fill(),
            ReadableColor::blend(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.08))
            << name;
    }
}

// An entry row's buttons stand a shade deeper while their field has the
// keyboard focus, and only then.
TEST_F(GoalDetailScreen, AnEntryRowsButtonsShowWhetherTheirFieldHasFocus)
{
    open();
    const std::pair<const char*, const char*> rows[] = {
        { "newStepTitle", "addStep" },
        { "newTagName", "addTag" },
        { "newCategoryName", "addCategory" },
        { "inviteField", "inviteButton" },
        { "shortcutName", "shortcutTest" },
    };
    for (const auto& [fieldName, buttonName] : rows) {
        SCOPED_TRACE(buttonName);
        auto* button = Ui::find<FocusAwareButton>(*screen, buttonName);
        const FocusAwareButtonStyle& look = button->buttonStyle();
        EXPECT_FALSE(look.isFocused);
        Ui::find(*screen, fieldName)->setFocus();
        Ui::settle();
        EXPECT_TRUE(button->buttonStyle().isFocused);
        EXPECT_GT(look.focusedBackground.alphaF(), look.unfocusedBackground.alphaF());
        Ui::find(*screen, "descriptionEditor")->setFocus();
        Ui::settle();
        EXPECT_FALSE(button->buttonStyle().isFocused);
    }
}

TEST_F(GoalDetailScreen, TheNewStepsDateIsAppliedToTheNextStepOrCleared)
{
    open();
    Ui::click(*screen, "newStepDate");
    auto* editor = Ui::find(*screen, "newStepDateEditor");
    EXPECT_FALSE(editor->findChild<QWidget*>(QStringLiteral("cancelButton"))) << "Clear and Apply only";
    Ui::click(*editor, "tomorrowButton");
    Ui::click(*editor, "applyButton");
    Ui::typeInto(*screen, "newStepTitle", "Hill repeats");
    Ui::click(*screen, "addStep");
    LocalStep* added = step(QStringLiteral("Hill repeats"));
    ASSERT_TRUE(added);
    ASSERT_TRUE(added->dueDate());
    EXPECT_EQ(added->dueDate()->toLocalTime().date(), UiTest::now().date().addDays(1));

    Ui::click(*screen, "newStepDate");
    Ui::click(*editor, "todayButton");
    Ui::click(*editor, "clearButton");
    Ui::typeInto(*screen, "newStepTitle", "Ice bath");
    Ui::click(*screen, "addStep");
    ASSERT_TRUE(step(QStringLiteral("Ice bath")));
    EXPECT_FALSE(step(QStringLiteral("Ice bath"))->dueDate()) << "Clear leaves the next step undated";
}

TEST_F(GoalDetailScreen, TheDatePopoverSetsAndClearsTheDates)
{
    open();
    for (const char* name : { "startDateButton", "targetDateButton" }) {
        auto* chip = Ui::find<QWidget>(*screen, name);
        EXPECT_EQ(chip->font(), TextStyle::font(TextStyle::Size::Title3, chip->parentWidget()->font()))
            << name;
        EXPECT_EQ(chip->sizeHint().height(), chip->fontMetrics().height() + 24)
            << name << " stands 12 above and below its date";
    }
    Ui::click(*screen, "startDateButton");
    Ui::click(*screen, "startDateToday");
    ASSERT_TRUE(goal->startDate());
    EXPECT_EQ(goal->startDate()->toLocalTime().date(), UiTest::now().date());

    Ui::click(*screen, "targetDateButton");
    Ui::click(*screen, "targetDateClear");
    EXPECT_FALSE(goal->targetDate());
    EXPECT_FALSE(Ui::find(*screen, "targetDateCaption")->isVisible()) << "no date, no caption";
    Ui::click(*screen, "targetDateButton");
    Ui::click(*screen, "targetDateTomorrow");
    ASSERT_TRUE(goal->targetDate());
    EXPECT_EQ(goal->targetDate()->toLocalTime().date(), UiTest::now().date().addDays(1));
}

// Every date picker of the screen (the goal's dates, a step's, the next
// step's) shows a large calendar marking the day in the theme's accent.
TEST_F(GoalDetailScreen, TheDateCalendarsAreLargeInTheAccent)
{
    ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
    open();
    const auto looksRight = [&](QCalendarWidget& calendar) {
        const QWidget& around = *calendar.parentWidget();
        EXPECT_DOUBLE_EQ(calendar.font().pointSizeF(), around.font().pointSizeF() * 1.3);
        for (const VeyruneTheme theme : { VeyruneTheme::Ocean, VeyruneTheme::Dark }) {
            ui.theme().setTheme(theme, ThemeManager::Write::PublishOnly);
            const QColor accent = VeyruneThemes::accentColor(theme, around.palette());
            EXPECT_EQ(calendar.palette().color(QPalette::Highlight), accent);
            EXPECT_EQ(calendar.palette().color(QPalette::HighlightedText), ThemeColors::inkOn(accent));
        }
        ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
    };
    for (const char* name : { "startDate", "targetDate" }) {
        SCOPED_TRACE(name);
        Ui::click(*screen, QString::fromLatin1(name) + QStringLiteral("Button"));
        auto* calendar
            = Ui::find<QCalendarWidget>(*screen, QString::fromLatin1(name) + QStringLiteral("Calendar"));
        looksRight(*calendar);
        QTest::keyClick(calendar->window(), Qt::Key_Escape);
        Ui::settle();
    }
    SCOPED_TRACE("next step");
    Ui::click(*screen, "newStepDate");
    looksRight(*Ui::find<QCalendarWidget>(*Ui::find(*screen, "newStepDateEditor"), "calendar"));
}

TEST_F(GoalDetailScreen, PickingADayClosesTheDatePopover)
{
    open();
    Ui::click(*screen, "targetDateButton");
    auto* calendar = Ui::find<QCalendarWidget>(*screen, "targetDateCalendar");
    ASSERT_TRUE(calendar->window()->isVisible());
    auto* days = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_TRUE(days);
    // The 15th appears once in any month's page.
    QModelIndex fifteenth;
    for (int row = 0; row < days->model()->rowCount() && !fifteenth.isValid(); ++row)
        for (int column = 0; column < days->model()->columnCount(); ++column)
            if (row > 0 && days->model()->index(row, column).data().toInt() == 15)
                fifteenth = days->model()->index(row, column);
    ASSERT_TRUE(fifteenth.isValid());
    Ui::click(*days->viewport(), days->visualRect(fifteenth).center());
    ASSERT_TRUE(goal->targetDate());
    EXPECT_EQ(goal->targetDate()->toLocalTime().date().day(), 15);
    EXPECT_FALSE(calendar->window()->isVisible()) << "a picked day closes the popover";

    Ui::click(*screen, "targetDateButton");
    ASSERT_TRUE(calendar->window()->isVisible());
    calendar->setSelectedDate(UiTest::now().date().addDays(3));
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Return);
    Ui::settle();
    EXPECT_EQ(goal->targetDate()->toLocalTime().date(), UiTest::now().date().addDays(3));
    EXPECT_FALSE(calendar->window()->isVisible()) << "Return picks the day from the keyboard";
}

TEST_F(GoalDetailScreen, TheTargetDurationSwitchClearsAndRestoresTheTarget)
{
    open();
    Ui::click(*screen, "targetDurationSwitch");
    EXPECT_FALSE(goal->targetDurationUnit());
    EXPECT_FALSE(goal->targetDurationValue());
    EXPECT_FALSE(Ui::find(*screen, "durationSummary")->isVisible());
    Ui::click(*screen, "targetDurationSwitch");
    EXPECT_EQ(goal->targetDurationValue(), 45);
    EXPECT_EQ(goal->targetDurationUnit(), "minutes");

    auto* value = Ui::find<QLineEdit>(*screen, "durationValue");
    value->selectAll();
    Ui::typeInto(*screen, "durationValue", "90");
    Ui::pressKey(*screen, "durationValue", Qt::Key_Return);
    EXPECT_EQ(goal->targetDurationValue(), 90);
    EXPECT_EQ(text("durationSummary"), "90 minutes per day");

    // The unit and period menus offer their raw words and store the one chosen.
    const auto choose = [&](const char* menu, const QString& word) {
        auto* chip = Ui::find<QToolButton>(*screen, QString::fromLatin1(menu));
        for (QAction* action : chip->menu()->actions())
            if (action->text() == word)
                action->trigger();
        return chip->text();
    };
    EXPECT_EQ(choose("durationUnit", QStringLiteral("hours")), "hours");
    EXPECT_EQ(choose("durationPer", QStringLiteral("week")), "week");
    EXPECT_EQ(goal->targetDurationUnit(), "hours");
    EXPECT_EQ(goal->targetDurationPer(), "week");
    EXPECT_EQ(text("durationSummary"), "90 hours per week");
}

TEST_F(GoalDetailScreen, TheRepeatsSwitchShowsTheEditorWhoseEditsAreStored)
{
    goal->setRepeatsEnabled(false);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("repeatsEditor")), nullptr)
        << "a goal that does not repeat has no editor to show";
    EXPECT_FALSE(Ui::find(*screen, "repeatsSummary")->isVisible());

    Ui::click(*screen, "repeatsSwitch");
    EXPECT_EQ(goal->repeatsEnabled(), true);
    ASSERT_TRUE(Ui::find(*screen, "repeatsEditor")->isVisible());
    EXPECT_TRUE(Ui::find(*screen, "repeatsSummary")->isVisible());
    Ui::click(*screen, "weekday5");
    EXPECT_TRUE(Ui::find<QAbstractButton>(*screen, "weekday5")->isChecked());

    Ui::click(*screen, "repeatsSwitch");
    EXPECT_EQ(goal->repeatsEnabled(), false);
    EXPECT_FALSE(Ui::find(*screen, "repeatsEditor")->isVisible());
    EXPECT_FALSE(Ui::find(*screen, "repeatsSummary")->isVisible());

    Ui::click(*screen, "repeatsSwitch");
    ASSERT_TRUE(Ui::find(*screen, "repeatsEditor")->isVisible());
    EXPECT_TRUE(Ui::find<QAbstractButton>(*screen, "weekday5")->isChecked())
        << "the rule comes back as it was";
    Ui::click(*screen, "weekday2");
    EXPECT_TRUE(text("repeatsSummary")
                    .startsWith("Every week on Sundays, Mondays, Tuesdays, Wednesdays, and Fridays"));
    screen.reset();
    EXPECT_EQ(goal->repeatsWeekdays(), "0,1,2,3,5") << "closing the screen writes the editor's last edit";
}

// The cards under the header stand 12 apart, every other block 16, with room under the last.
TEST_F(GoalDetailScreen, TheFirstCardsStandCloserThanThePagesBlocks)
{
    expectFirstCardsTogether(open());
}

TEST_F(GoalDetailScreen, ASectionSwitchedOffLeavesAndComesBack)
{
    open();
    ui.defaults().set(QStringLiteral("profile.showGoalSteps"), false);
    Ui::settle();
    EXPECT_FALSE(Ui::find(*screen, "stepsSection")->isVisible());
    EXPECT_FALSE(shownSectionNames(*screen).contains("Steps"));
    EXPECT_EQ(shownSectionNames(*screen).size(), 15) << "signed out there is no notifications card either";
    ui.defaults().set(QStringLiteral("profile.showGoalSteps"), true);
    Ui::settle();
    EXPECT_TRUE(Ui::find(*screen, "stepsSection")->isVisible());
}

TEST_F(GoalDetailScreen, StepsAreAddedTickedAndDeletedAfterConfirmation)
{
    open();
    Ui::typeInto(*screen, "newStepTitle", "Race day");
    Ui::click(*screen, "addStep");
    LocalStep* added = step(QStringLiteral("Race day"));
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->pending());
    EXPECT_EQ(Ui::find<QLineEdit>(*screen, "newStepTitle")->text(), QString());

    StepListDriver::click(*screen, "Race day", StepRowDelegate::Part::tick);
    EXPECT_TRUE(added->completed());
    EXPECT_EQ(text("stepsProgressText"), "3/7 complete");

    ui.prompter.answerConfirm(false);
    StepListDriver::click(*screen, "Race day", StepRowDelegate::Part::remove);
    Ui::settle();
    EXPECT_TRUE(step(QStringLiteral("Race day"))) << "Cancel keeps the step";
    ui.prompter.answerConfirm(true);
    StepListDriver::click(*screen, "Race day", StepRowDelegate::Part::remove);
    Ui::settle();
    EXPECT_FALSE(step(QStringLiteral("Race day")));
    EXPECT_EQ(ui.prompter.askedTitles(), (QStringList { "Delete Step", "Delete Step" }));
    EXPECT_EQ(ui.prompter.askedQuestions().last().text, "Are you sure you want to delete 'Race day'?");
}

// Assistive technology reads each painted row as a list item with its parts,
// and their actions do what a click on them does.
TEST_F(GoalDetailScreen, TheStepsRowsAndTheirPartsActOnTheAccessibilityBus)
{
    open();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Ui::find(*screen, "stepList"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), int(goal->steps().size()));
    QAccessibleInterface* row = nullptr;
    for (int i = 0; i < list->childCount() && !row; ++i)
        if (list->child(i)->text(QAccessible::Name) == u"Sign up for the race")
            row = list->child(i);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Description), u"Overdue 1 day");

    struct Expected
    {
        QAccessible::Role role;
        const char* name;
        QString action;
    };
    const Expected parts[] = {
        { QAccessible::CheckBox, "Sign up for the race", QAccessibleActionInterface::toggleAction() },
        { QAccessible::StaticText, "Sign up for the race", QString() },
        { QAccessible::PushButton, "Edit due date, Overdue 1 day",
            QAccessibleActionInterface::pressAction() },
        { QAccessible::PushButton, "Delete Step", QAccessibleActionInterface::pressAction() },
    };
    ASSERT_EQ(row->childCount(), int(std::size(parts)));
    for (int i = 0; i < row->childCount(); ++i) {
        QAccessibleInterface* part = row->child(i);
        EXPECT_EQ(part->role(), parts[i].role) << i;
        EXPECT_EQ(part->text(QAccessible::Name), QString::fromUtf8(parts[i].name)) << i;
        EXPECT_EQ(part->parent(), row);
        EXPECT_EQ(row->indexOfChild(part), i);
        const QStringList actions
            = part->actionInterface() ? part->actionInterface()->actionNames() : QStringList();
        EXPECT_EQ(actions, parts[i].action.isEmpty() ? QStringList() : QStringList { parts[i].action }) << i;
    }
    EXPECT_TRUE(row->rect().contains(row->child(0)->rect().center()));

    LocalStep* race = step(QStringLiteral("Sign up for the race"));
    ASSERT_TRUE(race);
    row->child(0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    Ui::settle();
    EXPECT_TRUE(race->completed()) << "the box's toggle ticks the step";

    ui.prompter.answerConfirm(true);
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->text(QAccessible::Name) == u"Long run of 15 km")
            list->child(i)->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Ui::settle();
    EXPECT_FALSE(step(QStringLiteral("Long run of 15 km")))
        << "the delete button's press deletes after asking";
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { "Delete Step" });
}

TEST_F(GoalDetailScreen, StepsDraggedIntoANewOrderAreRenumberedInTheShownOrder)
{
    open();
    auto* sort = Ui::find<QToolButton>(*screen, "stepSort");
    const auto choose = [&](const QString& order) {
        for (QAction* action : sort->menu()->actions())
            if (action->text() == order)
                action->trigger();
        Ui::settle();
    };
    const auto orders = [&] {
        QList<qint64> shown;
        for (const QString& title : StepListDriver::titles(*screen))
            shown.append(step(title)->order().value_or(-1));
        return shown;
    };
    const QList<qint64> renumbered { 1, 2, 3, 4, 5, 6 };

    choose(QStringLiteral("Manual"));
    const QStringList before = StepListDriver::titles(*screen);
    for (LocalStep* each : goal->steps())
        each->setUpdatedAt(now().addDays(-1));
    ASSERT_TRUE(ui.context().save().ok());
    StepListDriver::drag(*screen, before[2], 0);
    QStringList expected = before;
    expected.move(2, 0);
    EXPECT_EQ(StepListDriver::titles(*screen), expected);
    EXPECT_EQ(orders(), renumbered);
    for (LocalStep* each : goal->steps())
        EXPECT_EQ(each->updatedAt(), now()) << each->title().toStdString() << ": every step is renewed";
    EXPECT_TRUE(goal->pending());

    StepListDriver::drag(*screen, expected[0], 1);
    EXPECT_EQ(StepListDriver::titles(*screen), expected) << "dropped onto its own place nothing moves";

    // Under "Due date" the move renumbers in the shown order; the due day
    // still decides first.
    choose(QStringLiteral("Due date"));
    const QStringList byDate = StepListDriver::titles(*screen);
    StepListDriver::drag(*screen, byDate[5], 0);
    EXPECT_EQ(StepListDriver::titles(*screen), byDate) << "the last step's due day keeps it last";
    EXPECT_EQ(orders(), (QList<qint64> { 2, 3, 4, 5, 6, 1 })) << "numbered as dropped: first";
    choose(QStringLiteral("Manual"));
    QStringList manual = byDate;
    manual.move(5, 0);
    EXPECT_EQ(StepListDriver::titles(*screen), manual);
}

TEST_F(GoalDetailScreen, AClickOnTheTickBoxSquareTicksTheStepOnce)
{
    open();
    Ui::typeInto(*screen, "newStepTitle", "Race day");
    Ui::click(*screen, "addStep");
    LocalStep* added = step(QStringLiteral("Race day"));
    ASSERT_TRUE(added);
    StepListDriver::clickTickBox(*screen, "Race day");
    EXPECT_TRUE(added->completed());
    EXPECT_TRUE(StepListDriver::ticked(*screen, "Race day"));
    StepListDriver::clickTickBox(*screen, "Race day");
    EXPECT_FALSE(added->completed()) << "a second click takes the tick off";
}

TEST_F(GoalDetailScreen, TheCurrentStepIsTickedAndDeletedFromTheKeyboard)
{
    open();
    auto* list = Ui::find<QAbstractItemView>(*screen, "stepList");
    list->setCurrentIndex(StepListDriver::row(*screen, "Sign up for the race"));
    LocalStep* current = step(QStringLiteral("Sign up for the race"));
    ASSERT_TRUE(current);
    const bool wasCompleted = current->completed();

    Ui::pressKey(*screen, "stepList", Qt::Key_Space);
    EXPECT_NE(current->completed(), wasCompleted);
    EXPECT_EQ(StepListDriver::row(*screen, "Sign up for the race"), list->currentIndex())
        << "ticking keeps the step current";

    ui.prompter.answerConfirm(true);
    Ui::pressKey(*screen, "stepList", Qt::Key_Delete);
    Ui::settle();
    EXPECT_FALSE(step(QStringLiteral("Sign up for the race")));
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { "Delete Step" });
}

TEST_F(GoalDetailScreen, AltWithUpOrDownMovesTheCurrentStepAndItStaysCurrent)
{
    open();
    for (QAction* action : Ui::find<QToolButton>(*screen, "stepSort")->menu()->actions())
        if (action->text() == u"Manual")
            action->trigger();
    Ui::settle();
    auto* list = Ui::find<QAbstractItemView>(*screen, "stepList");
    QStringList shown = StepListDriver::titles(*screen);
    const QString moved = shown[1];
    list->setCurrentIndex(StepListDriver::row(*screen, moved));

    Ui::pressKey(*screen, "stepList", Qt::Key_Up, Qt::AltModifier);
    shown.move(1, 0);
    EXPECT_EQ(StepListDriver::titles(*screen), shown);
    EXPECT_EQ(step(moved)->order(), 1);
    EXPECT_EQ(list->currentIndex(), StepListDriver::row(*screen, moved)) << "the moved step stays current";

    Ui::pressKey(*screen, "stepList", Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(StepListDriver::titles(*screen), shown) << "the first step goes no higher";

    Ui::pressKey(*screen, "stepList", Qt::Key_Down, Qt::AltModifier);
    Ui::pressKey(*screen, "stepList", Qt::Key_Down, Qt::AltModifier);
    shown.move(0, 2);
    EXPECT_EQ(StepListDriver::titles(*screen), shown);
    EXPECT_EQ(list->currentIndex(), StepListDriver::row(*screen, moved));
    EXPECT_TRUE(goal->pending());
}

TEST_F(GoalDetailScreen, TagsAreLinkedByNameAndTakenOff)
{
    open();
    Ui::typeInto(*screen, "newTagName", "recovery");
    Ui::click(*screen, "addTag");
    EXPECT_TRUE(Ui::find(*screen, "chip_recovery")->isVisible());
    EXPECT_EQ(ui.context().fetchCount<LocalGoalTag>().value(), 3);

    Ui::click(*screen, "removeChip_running");
    Ui::settle();
    EXPECT_EQ(ui.context().fetchCount<LocalGoalTag>().value(), 2);
    EXPECT_EQ(ui.context().fetchCount<LocalTag>().value(), 3) << "the tag itself stays";
}

// A tag whose save fails is rolled back: the screen says so and keeps the
// typed name, so that the same click adds it once the store takes writes.
TEST_F(GoalDetailScreen, ATagWhoseSaveFailsKeepsItsNameToTryAgain)
{
    open();
    const qint64 tagsBefore = ui.context().fetchCount<LocalTag>().value();
    {
        RefusedSaves refused(ui.container().path());
        Ui::typeInto(*screen, "newTagName", "recovery");
        Ui::click(*screen, "addTag");
        EXPECT_EQ(Ui::find<QLineEdit>(*screen, "newTagName")->text(), "recovery");
        EXPECT_TRUE(Ui::find(*screen, "goalMessage")->isVisible()) << "the failure is shown";
        EXPECT_EQ(ui.context().fetchCount<LocalTag>().value(), tagsBefore);
        EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("chip_recovery")));
    }
    Ui::click(*screen, "addTag");
    EXPECT_TRUE(Ui::find(*screen, "chip_recovery")->isVisible());
    EXPECT_EQ(ui.context().fetchCount<LocalTag>().value(), tagsBefore + 1);
    EXPECT_TRUE(Ui::find<QLineEdit>(*screen, "newTagName")->text().isEmpty());
}

TEST_F(GoalDetailScreen, FoundPeopleShowTheirAvatarsAndReturnInTheFieldSendsNothing)
{
    open();
    Ui::typeInto(*screen, "inviteField", "lima");
    Ui::pressKey(*screen, "inviteField", Qt::Key_Return);
    EXPECT_FALSE(Ui::find(*screen, "inviteSent")->isVisible()) << "Return does not send the invitation";
    EXPECT_FALSE(Ui::find(*screen, "inviteError")->isVisible());
    EXPECT_EQ(Ui::find<QLineEdit>(*screen, "inviteField")->text(), "lima");

    Ui::click(*screen, "inviteSearchButton");
    ASSERT_TRUE(Ui::waitUntil([&] { return screen->findChild<QWidget*>("found_Ana Lima") != nullptr; }));
    auto* found = Ui::find<QPushButton>(*screen, "found_Ana Lima");
    auto* avatar = Ui::find<CachedProfilePictureView>(*found, "avatar_Ana Lima");
    EXPECT_TRUE(avatar->isVisible());
    EXPECT_EQ(avatar->size(), QSize(30, 30));
    EXPECT_EQ(found->accessibleName(), "Ana Lima");
    EXPECT_EQ(found->layout()->contentsMargins(), QMargins()) << "a plain button: no room of its own";
    // The popover is 260 wide, its people 12 from its edges and 10 more at its sides, 8 apart.
    expectPeopleFoundRoom(*Ui::find<Popover>(*screen, "People found"), QMargins(22, 12, 22, 12));

    // The roles' help sits in the activity's header, not the card's.
    auto* roles = Ui::find(*screen, "rolePermissions");
    auto* heading = Ui::find(*screen, "activityHeading");
    EXPECT_NEAR(roles->mapTo(screen.get(), roles->rect().center()).y(),
        heading->mapTo(screen.get(), heading->rect().center()).y(), 8);
}

// The magnifier stands on a 28-point round plate of the secondary colour at 0.1, its glyph white; in the
// light scheme, where white would not show on the pale plate, the glyph takes the theme's tint at 3:1.
TEST_F(GoalDetailScreen, TheMagnifierStandsOnARoundPlate)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        open();
        auto* button = Ui::find<QToolButton>(*screen, "inviteSearchButton");
        EXPECT_EQ(button->size(), QSize(28, 28));
        QWidget* row = button->parentWidget();
        const auto at = [&](QPoint point) { return Ui::pixel(*row, button->mapTo(row, point)); };
        const QColor plate = at(QPoint(14, 2));
        EXPECT_NE(plate, at(QPoint(1, 1))) << "the plate is round: its corner shows the row";
        EXPECT_EQ(plate, at(QPoint(2, 14))) << "one plate all round";

        const QImage glyph = button->icon().pixmap(QSize(16, 16)).toImage();
        QColor ink(0, 0, 0, 0);
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                if (glyph.pixelColor(x, y).alpha() > ink.alpha())
                    ink = glyph.pixelColor(x, y);
        ink.setAlpha(255);
        if (scheme == ColorScheme::Dark)
            EXPECT_EQ(ink, QColor(Qt::white));
        else
            EXPECT_GE(ReadableColor::contrast(ink, plate), 3.0) << ink.name().toStdString();
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

// The activity's header and its feed are parted by a rule: nothing of the feed stands above it.
TEST_F(GoalDetailScreen, ARuleStandsBetweenTheActivitysHeaderAndItsFeed)
{
    open();
    const QWidget* heading = Ui::find(*screen, "activityHeading");
    const QWidget* rule = Ui::find(*screen, "activityRule");
    ASSERT_TRUE(rule->isVisible());
    const auto top = [&](const QWidget* widget) { return widget->mapTo(screen.get(), QPoint()).y(); };
    EXPECT_GE(top(rule), top(heading) + heading->height());
    // Whatever of the card's words stands under the header is the feed's.
    const auto feed = [&] {
        QList<const QLabel*> words;
        for (const QLabel* label : heading->parentWidget()->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()
                && top(label) > top(heading) + heading->height())
                words.append(label);
        return words;
    };
    ASSERT_TRUE(Ui::waitUntil([&] { return feed().size() >= 3; })) << "the partners' activity shows";
    for (const QLabel* label : feed())
        EXPECT_GE(top(label), top(rule) + rule->height()) << label->text().toStdString();
}

TEST_F(GoalDetailScreen, ThePartnersRowsNameEachPersonAndTheirButtonsNudgeAndRemove)
{
    goal->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    const QString list = QStringLiteral("partnerList");
    ASSERT_TRUE(Ui::waitUntil([&] { return PaintedListDriver::rowNames(*screen, list).size() == 2; }));
    EXPECT_EQ(PaintedListDriver::rowNames(*screen, list), (QStringList { "Maya Lindqvist", "Jonas Berg" }));
    EXPECT_EQ(PaintedListDriver::description(*screen, list, "Maya Lindqvist"), "Participant, active");
    EXPECT_EQ(PaintedListDriver::partNames(*screen, list, "Jonas Berg"),
        (QStringList { "Jonas Berg", "Coach, active", "Nudge Jonas Berg", "Remove Jonas Berg" }));

    ASSERT_FALSE(goal->pending());
    PaintedListDriver::click(*screen, list, "Maya Lindqvist", "Nudge Maya Lindqvist");
    EXPECT_TRUE(goal->pending()) << "a nudge marks the goal for its partners' next sync";

    // From the keyboard: the row, Right to its Nudge button, Space presses it.
    goal->setPending(false);
    auto* view = Ui::find<QAbstractItemView>(*screen, list);
    view->setCurrentIndex(PaintedListDriver::row(*screen, list, "Jonas Berg"));
    Ui::pressKey(*screen, list, Qt::Key_Right);
    Ui::pressKey(*screen, list, Qt::Key_Space);
    EXPECT_TRUE(goal->pending()) << "Space on the stepped-on Nudge nudges";
    EXPECT_EQ(PaintedListDriver::rowNames(*screen, list).size(), 2) << "and removes nobody";

    PaintedListDriver::click(*screen, list, "Jonas Berg", "Remove Jonas Berg");
    Ui::settle();
    EXPECT_EQ(PaintedListDriver::rowNames(*screen, list), (QStringList { "Maya Lindqvist" }));
}

TEST_F(GoalDetailScreen, TheColourPopoverRingsTheChosenColourAndTheNewCategoryTakesIt)
{
    open();
    const auto swatch = [&](const char* name) {
        return Ui::find<QToolButton>(
            *Ui::find(*screen, "newCategoryColors"), QStringLiteral("swatch_") + name);
    };
    Ui::click(*screen, "newCategoryColor");
    EXPECT_TRUE(swatch("gray")->isChecked()) << "a new category starts gray";
    EXPECT_FALSE(swatch("blue")->isChecked());
    Ui::click(*swatch("blue"), swatch("blue")->rect().center());
    Ui::click(*screen, "newCategoryColor");
    EXPECT_TRUE(swatch("blue")->isChecked()) << "the ring follows the chosen colour";
    EXPECT_FALSE(swatch("gray")->isChecked());

    Ui::typeInto(*screen, "newCategoryName", "Travel");
    Ui::click(*screen, "addCategory");
    LocalCategory* travel = nullptr;
    // Kept: a loop straight over the fetch's value() would walk a list that
    // died with the fetch's result at the end of the loop's first line.
    const QList<LocalCategory*> categories = ui.context().fetch<LocalCategory>().value();
    for (LocalCategory* category : categories)
        if (category->name() == u"Travel")
            travel = category;
    ASSERT_TRUE(travel);
    EXPECT_EQ(travel->colorHex(), LinkChipsState::colorText(SectionLook::named(QStringLiteral("blue"))));

    // The menu lists every category; one is linked from it.
    Ui::click(*screen, "categoryMenuButton");
    Ui::click(*screen, "assign_Career");
    EXPECT_EQ(ui.context().fetch<LocalGoalCategory>().value().size(), 3) << "Health, Travel and Career";
}

// Both rows of a category in the goal's category menu carry the smaller
// trash, the linked one as the one in the list of every category.
TEST_F(GoalDetailScreen, BothRowsOfACategoryInTheMenuCarryTheCaptionSizedTrash)
{
    ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Garden"), std::nullopt, std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    const CategoryTrashes trashes = categoryTrashesOnceLinked(*screen, QStringLiteral("Garden"));
    ASSERT_GT(trashes.linked, 0) << "a row in each list";
    EXPECT_LT(trashes.linked, 16) << "smaller than the body's";
    EXPECT_EQ(trashes.linked, trashes.catalogue);
}

TEST_F(GoalDetailScreen, TheWindowLayoutMenuHasItsHeadingAndStoresTheChoice)
{
    open();
    Ui::click(*screen, "layoutButton");
    auto* choices = Ui::find<WindowLayoutPopover>(*screen, "windowLayoutMenu");
    ASSERT_TRUE(Ui::waitUntil([&] { return choices->isVisible(); }));
    EXPECT_EQ(Ui::find<QLabel>(*choices, "windowLayoutHeading")->text(), "Window Layout");
    Ui::click(*choices, "windowLayout_leftHalf");
    EXPECT_TRUE(Ui::waitUntil([&] { return !choices->isVisible(); })) << "a pick closes the choices";
    EXPECT_EQ(goal->goalApps().first()->windowLayout(), "leftHalf");
}

// The choices stand in a popover 250 wide and 16 in from its edges: the heading 12 above a list exactly 400
// high that always shows its scroll bar, the rows 8 apart, a line with 4 above and below between groups.
// The chosen row carries the check in the theme's tint, every row is named for a screen reader, and the
// keyboard walks the rows, picks one with Return and closes the popover with Escape or a second click on
// its button.
TEST_F(GoalDetailScreen, TheWindowLayoutChoicesScrollInAPopoverAndAreWalkedFromTheKeyboard)
{
    goal->goalApps().first()->setWindowLayout(QStringLiteral("rightHalf"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    // Each opening and closing rebuilds the app's row: its new button shows a moment later.
    const auto openChoices = [&] {
        EXPECT_TRUE(Ui::waitUntil([&] { return Ui::find(*screen, "layoutButton")->isVisible(); }));
        Ui::click(*screen, "layoutButton");
        auto* opened = Ui::find<WindowLayoutPopover>(*screen, "windowLayoutMenu");
        EXPECT_TRUE(Ui::waitUntil([&] { return opened->isVisible(); }));
        return opened;
    };
    QPointer<WindowLayoutPopover> choices = openChoices();
    EXPECT_EQ(choices->width(), 250);
    EXPECT_EQ(choices->content()->contentsMargins(), QMargins(16, 16, 16, 16));
    QScrollArea* list = choices->list();
    EXPECT_EQ(list->height(), 400);
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QWidget* heading = Ui::find(*choices, "windowLayoutHeading");
    EXPECT_EQ(list->geometry().top() - heading->geometry().bottom() - 1, 12);
    EXPECT_EQ(list->widget()->layout()->spacing(), 8);

    const QList<ChoiceRow*> rows = list->widget()->findChildren<ChoiceRow*>();
    ASSERT_EQ(rows.size(), 24);
    QStringList checked;
    for (const ChoiceRow* row : rows) {
        EXPECT_FALSE(row->accessibleName().isEmpty()) << row->objectName().toStdString();
        if (row->isChecked())
            checked.append(row->accessibleName());
    }
    EXPECT_EQ(checked, QStringList { "Right Half" });
    const QList<QWidget*> dividers = list->widget()->findChildren<QWidget*>("windowLayoutDivider");
    EXPECT_EQ(dividers.size(), 3);
    for (const QWidget* divider : dividers)
        EXPECT_EQ(divider->layout()->contentsMargins(), QMargins(0, 4, 0, 4));

    // The walk starts on the chosen row; Down goes on to the next, Return picks it.
    auto* chosen = Ui::find<ChoiceRow>(*choices, "windowLayout_rightHalf");
    EXPECT_TRUE(Ui::waitUntil([&] { return chosen->hasFocus(); }));
    QTest::keyClick(chosen, Qt::Key_Down);
    auto* next = Ui::find<ChoiceRow>(*choices, "windowLayout_leftThird");
    EXPECT_TRUE(next->hasFocus());
    QTest::keyClick(next, Qt::Key_Up);
    EXPECT_TRUE(chosen->hasFocus());
    QTest::keyClick(chosen, Qt::Key_Down);
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_TRUE(Ui::waitUntil([&] { return !choices->isVisible(); }));
    EXPECT_EQ(goal->goalApps().first()->windowLayout(), "leftThird");

    // Escape closes the choices and stores nothing.
    choices = openChoices();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(Ui::waitUntil([&] { return !choices->isVisible(); }));
    EXPECT_EQ(goal->goalApps().first()->windowLayout(), "leftThird");

    // A second click on the button closes them again, the way a user's pointer gives it: the press,
    // what it sets off, then the release.
    choices = openChoices();
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::find(*screen, "layoutButton")->isVisible(); }));
    QWidget* button = Ui::find(*screen, "layoutButton");
    QWindow* window = screen->window()->windowHandle();
    const QPoint onButton = window->mapFromGlobal(button->mapToGlobal(button->rect().center()));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onButton);
    Ui::settle();
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onButton);
    Ui::settle();
    const QList<WindowLayoutPopover*> shown = screen->findChildren<WindowLayoutPopover*>();
    EXPECT_TRUE(std::none_of(shown.cbegin(), shown.cend(), [](const QWidget* open) {
        return open->isVisible();
    })) << "and do not open them anew";
}

TEST_F(GoalDetailScreen, TheTimeOfDayPopoverSetsAPresetAndClearsIt)
{
    open();
    auto* chip = Ui::find<QWidget>(*screen, "timeOfDayButton");
    EXPECT_EQ(chip->font(), TextStyle::font(TextStyle::Size::Subheadline, chip->parentWidget()->font()));
    Ui::click(*screen, "timeOfDayButton");
    auto* popover = Ui::find<Popover>(*screen, "Time of Day");
    ASSERT_TRUE(Ui::waitUntil([&] { return popover->isVisible(); }));
    EXPECT_EQ(popover->width(), 320);
    EXPECT_EQ(Ui::find<QWidget>(*screen, "timeOfDayChoices")->height(), 220);
    // The bands in order, each with its window, then Custom; the goal's
    // evening carries the checkmark.
    const std::pair<const char*, const char*> rows[] = {
        { "timeOfDay_early_morning", "Early Morning Between 4:00 AM and 6:00 AM" },
        { "timeOfDay_morning", "Morning Between 6:00 AM and 12:00 PM" },
        { "timeOfDay_afternoon", "Afternoon Between 12:00 PM and 5:00 PM" },
        { "timeOfDay_evening", "Evening Between 5:00 PM and 9:00 PM" },
        { "timeOfDay_night", "Night Between 9:00 PM and 12:00 AM" },
        { "timeOfDay_late_night", "Late Night Between 12:00 AM and 4:00 AM" },
        { "timeOfDay_custom", "Custom" },
    };
    int above = -1;
    for (const auto& [name, words] : rows) {
        auto* row = Ui::find<QAbstractButton>(*screen, name);
        EXPECT_EQ(row->text(), words);
        EXPECT_EQ(row->isChecked(), QByteArray(name) == "timeOfDay_evening") << name;
        EXPECT_GT(row->y(), above) << name << " follows the row before it";
        // The words fit the row, beside the checkmark where it shows: wrapped, never cut.
        const QRect room(0, 0, row->width() - (row->isChecked() ? 30 : 8), 1 << 16);
        EXPECT_GE(row->height(), row->fontMetrics().boundingRect(room, Qt::TextWordWrap, words).height())
            << name;
        above = row->y();
    }
    EXPECT_EQ(Ui::find<QAbstractButton>(*screen, "timeOfDayClear")->text(), "Clear");
    EXPECT_EQ(Ui::find<QAbstractButton>(*screen, "timeOfDayApply")->text(), "Apply");
    // A band is chosen from the keyboard.
    auto* night = Ui::find<QAbstractButton>(*screen, "timeOfDay_night");
    night->setFocus();
    QTest::keyClick(night, Qt::Key_Space);
    Ui::settle();
    EXPECT_EQ(goal->timeOfDayType(), "night");
    EXPECT_FALSE(popover->isVisible()) << "a band closes the popover";
    Ui::click(*screen, "timeOfDayButton");
    Ui::click(*screen, "timeOfDay_morning");
    EXPECT_EQ(goal->timeOfDayType(), "morning");
    EXPECT_TRUE(Ui::find<QAbstractButton>(*screen, "timeOfDay_morning")->isChecked());
    EXPECT_FALSE(night->isChecked());
    Ui::click(*screen, "timeOfDayButton");
    Ui::click(*screen, "timeOfDayClear");
    EXPECT_FALSE(goal->timeOfDayType());
    // Custom keeps the popover open, and the list scrolls so that its
    // window's editors, under the last row, come into sight.
    Ui::click(*screen, "timeOfDayButton");
    Ui::click(*screen, "timeOfDay_custom");
    EXPECT_TRUE(popover->isVisible());
    auto* choices = Ui::find<QScrollArea>(*screen, "timeOfDayChoices");
    for (const char* name : { "customStartTime", "customEndTime" }) {
        auto* editor = Ui::find<QWidget>(*screen, name);
        const QRect shown(editor->mapTo(choices->viewport(), QPoint(0, 0)), editor->size());
        EXPECT_TRUE(editor->isVisible()) << name;
        EXPECT_TRUE(choices->viewport()->rect().contains(shown)) << name << " is in sight";
    }
}

// The time of day's chip keeps the program's figures; only its chevron is in
// the secondary ink (held at a symbol's 3:1 by the chip), not the words'.
TEST_F(GoalDetailScreen, TheTimeOfDayChevronIsInTheSecondaryInk)
{
    open();
    auto* chip = Ui::find<MenuChip>(*screen, "timeOfDayButton");
    const auto drawnWith = [&](const MenuChip::Look& look) {
        MenuChip twin(QStringLiteral("twinChip"));
        twin.setPalette(chip->palette());
        twin.setFont(chip->font());
        twin.setText(chip->text());
        twin.setLook(look);
        twin.resize(chip->size());
        return twin.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage drawn = chip->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    MenuChip plain(QStringLiteral("plainChip"));
    plain.setFont(chip->font());
    plain.setText(chip->text());
    EXPECT_EQ(chip->sizeHint(), plain.sizeHint()) << "no pill of its own";
    EXPECT_EQ(drawn, drawnWith(MenuChip::secondaryChevronLook()));
    EXPECT_NE(drawn, drawnWith(MenuChip::Look {})) << "the chevron is not in the words' ink";
}

// The popover's arrow points at the pill it hangs from; with no room under
// the pill the popover opens above it and the arrow moves to its bottom edge.
TEST_F(GoalDetailScreen, TheTimeOfDayPopoverPointsItsArrowAtThePillAndFlipsAboveItAtTheScreensFoot)
{
    open();
    auto* pill = Ui::find<QWidget>(*screen, "timeOfDayButton");
    auto* popover = Ui::find<Popover>(*screen, "Time of Day");
    const QRect room = screen->screen()->availableGeometry();
    const auto openAt = [&](int pillTop) {
        screen->move(screen->x(), screen->y() + pillTop - pill->mapToGlobal(QPoint(0, 0)).y());
        Ui::settle();
        Ui::click(*screen, "timeOfDayButton");
        EXPECT_TRUE(Ui::waitUntil([&] { return popover->isVisible(); }));
        const QRect shown = popover->geometry();
        const QPoint tip = popover->mapToGlobal(popover->arrowTip());
        const QRect at = PopoverFrame::globalRect(*pill);
        popover->close();
        Ui::settle();
        return std::tuple(popover->arrowEdge(), shown, tip, at);
    };

    const auto [edge, shown, tip, at] = openAt(room.top() + 60);
    EXPECT_EQ(edge, PopoverPlacement::Edge::Top);
    EXPECT_GT(shown.top(), at.bottom()) << "it opens under the pill";
    EXPECT_EQ(tip.x(), at.center().x()) << "the arrow points at the pill's middle";
    EXPECT_LE(tip.y() - at.bottom(), 4) << "the arrow reaches up to the pill";

    const auto [flippedEdge, flipped, flippedTip, flippedAt] = openAt(room.bottom() - 60);
    EXPECT_EQ(flippedEdge, PopoverPlacement::Edge::Bottom);
    EXPECT_LT(flipped.bottom(), flippedAt.top()) << "it opens over the pill";
    EXPECT_LE(flipped.bottom(), room.bottom()) << "and stays on the screen";
    EXPECT_EQ(flippedTip.x(), flippedAt.center().x());
    EXPECT_LE(flippedAt.top() - flippedTip.y(), 4) << "the arrow reaches down to the pill";
}

TEST_F(GoalDetailScreen, TheReminderCardTurnsTheUsersReminderOnWithItsTiming)
{
    ui.signInOffline(QUuid::createUuid());
    open();
    auto* enabled = Ui::find<ToggleSwitch>(*screen, "reminderEnabled");
    EXPECT_FALSE(enabled->isChecked());
    Ui::click(*screen, "reminderEnabled");
    ASSERT_EQ(ui.context().fetchCount<LocalGoalNotification>().value(), 1) << "one row for the user";
    LocalGoalNotification* reminder = ui.context().fetch<LocalGoalNotification>().value().first();
    EXPECT_TRUE(reminder->isEnabled());
    Ui::click(*screen, "reminderTiming");
    auto* menu = Ui::find<QMenu>(*screen, "reminderTimingMenu");
    ASSERT_TRUE(Ui::waitUntil([&] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    Ui::settle();
    EXPECT_EQ(reminder->timing(), NotificationTiming::atTime);
    EXPECT_EQ(Ui::find<QToolButton>(*screen, "reminderTiming")->text(), "At time");
    EXPECT_TRUE(Ui::find(*screen, "reminderStatus")->isVisible());
}

TEST_F(GoalDetailScreen, TheTitleSheetRenamesTheGoal)
{
    open();
    Ui::click(*screen, "editTitle");
    auto* sheet = screen->findChild<QDialog*>();
    ASSERT_TRUE(sheet);
    auto* field = Ui::find<QLineEdit>(*sheet, "titleField");
    EXPECT_EQ(field->text(), "Run a half marathon");
    field->clear();
    EXPECT_FALSE(Ui::find<QAbstractButton>(*sheet, "titleSave")->isEnabled())
        << "a blank title cannot be saved";
    Ui::typeInto(*sheet, "titleField", "Run a marathon");
    Ui::click(*sheet, "titleSave");
    Ui::settle();
    EXPECT_EQ(goal->title(), "Run a marathon");
    EXPECT_EQ(text("goalTitle"), "Run a marathon");
}

TEST_F(GoalDetailScreen, TheShortcutIsTestedByItsName)
{
    open();
    const QWidget* titleRule = Ui::find(*screen, "shortcutTitleRule");
    EXPECT_TRUE(titleRule->isVisible());
    EXPECT_LT(titleRule->geometry().bottom(),
        Ui::find(*screen, "shortcutCurrent")->parentWidget()->geometry().top())
        << "a rule parts the card's title from the shortcut";
    Ui::click(*screen, "shortcutTest");
    EXPECT_EQ(ui.shortcuts.ran, QStringList { "Running playlist" });
    Ui::click(*screen, "shortcutEnabled");
    EXPECT_FALSE(goal->shortcutEnabled());
    EXPECT_TRUE(Ui::find(*screen, "shortcutTestRule")->isVisible()) << "a rule parts the name from Test";
    Ui::click(*screen, "shortcutRemove");
    EXPECT_FALSE(Ui::find(*screen, "shortcutTest")->isVisible());
    EXPECT_FALSE(Ui::find(*screen, "shortcutTestRule")->isVisible()) << "the rule leaves with Test";
    EXPECT_TRUE(Ui::find(*screen, "noShortcut")->isVisible());
}

// The description's box is clear at rest and darkens with the focus whether or not the in-focus effects are
// on (in the light scheme, where black would bury the words, to a deeper wash of them); with the effects on a
// dimming layer of the same darkness, the glow and a halo join it.
TEST_F(GoalDetailScreen, TheDescriptionBoxDarkensWithTheFocusAndTheEffectsAddTheirLayers)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        ui.theme().setInFocusEnabled(false, ThemeManager::Write::PublishOnly);
        open();
        auto* box = Ui::find<DescriptionSection>(*screen, "descriptionSection");
        EXPECT_EQ(box->fill().alpha(), 0) << "clear at rest";
        const double opacity = ui.theme().focusBackgroundOpacity();
        const QColor focused = scheme == ColorScheme::Dark
            ? SectionLook::focusBackdrop(opacity)
            : SectionLook::textTinted(*box, 0.05 + 0.06 * opacity);
        Ui::find(*screen, "descriptionEditor")->setFocus();
        EXPECT_TRUE(Ui::waitUntil([&] { return box->fill() == focused; }))
            << box->fill().name(QColor::HexArgb).toStdString() << ": darker without the effects too";
        EXPECT_EQ(box->dimming().alpha(), 0);
        EXPECT_FALSE(box->showsHalo());
        EXPECT_FALSE(Ui::find<RotatingGlowView>(*screen, "descriptionGlow")->isActive());
        ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
        EXPECT_TRUE(Ui::waitUntil([&] { return box->dimming() == focused; }))
            << box->dimming().name(QColor::HexArgb).toStdString();
        EXPECT_EQ(box->fill(), focused);
        EXPECT_TRUE(box->showsHalo());
        EXPECT_TRUE(Ui::find<RotatingGlowView>(*screen, "descriptionGlow")->isActive());
        Ui::find(*screen, "shortcutName")->setFocus();
        EXPECT_TRUE(Ui::waitUntil([&] { return box->fill().alpha() == 0 && box->dimming().alpha() == 0; }))
            << "and both go with the focus";
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

// The shortcut card's rows stand 8 apart, its title's too. Its name row is clear until the field takes
// the focus, then eases (not jumps) to black at the theme's focus opacity; in the light scheme, where black
// would bury the words, to a deeper wash of the words' colour. The field's words are padded 16 by 8;
// Test keeps its button's 12 by 8 round its words and stands 3 from the capsule's end, top and bottom,
// and 3 more than the row's spacing after the rule before it.
TEST_F(GoalDetailScreen, TheShortcutNameRowIsClearUntilItsFieldHasTheFocus)
{
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        open();
        EXPECT_EQ(Ui::find(*screen, "shortcutsSection")->layout()->spacing(), 8);
        auto* field = Ui::find<QLineEdit>(*screen, "shortcutName");
        EXPECT_EQ(field->textMargins(), QMargins(16, 8, 16, 8));
        const auto* test = Ui::find<FocusAwareButton>(*screen, "shortcutTest");
        EXPECT_EQ(test->sizeHint().height(), test->fontMetrics().height() + 16);
        const auto* row = qobject_cast<FocusEntryRow*>(field->parentWidget());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->width() - test->geometry().right() - 1, 3);
        const QWidget* rule = Ui::find(*screen, "shortcutTestRule");
        EXPECT_EQ(test->geometry().left() - rule->geometry().right() - 1, 8 + 3)
            << "the row's 8 after the rule, then Test's own 3";
        EXPECT_GE(test->geometry().top(), 3);
        EXPECT_GE(row->height() - test->geometry().bottom() - 1, 3);
        EXPECT_EQ(row->fill().alpha(), 0) << "clear at rest";
        const double opacity = ui.theme().focusBackgroundOpacity();
        const QColor focused = scheme == ColorScheme::Dark
            ? SectionLook::focusBackdrop(opacity)
            : SectionLook::textTinted(*row, 0.06 + 0.08 * opacity);
        field->setFocus();
        EXPECT_EQ(row->fill().alpha(), 0) << "the fill eases in from clear";
        EXPECT_TRUE(Ui::waitUntil([&] { return row->fill() == focused; }))
            << row->fill().name(QColor::HexArgb).toStdString();
        Ui::find(*screen, "descriptionEditor")->setFocus();
        EXPECT_TRUE(Ui::waitUntil([&] { return row->fill().alpha() == 0; })) << "and back out";
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

// A row given no look of its own is the clear field every screen's rows start from.
TEST_F(GoalDetailScreen, AnEntryRowsOwnFiguresAreTheClearField)
{
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    FocusEntryRow bare(ui.theme(), QStringLiteral("Bare"), QStringLiteral("bareField"));
    FocusEntryRow clear(ui.theme(), QStringLiteral("Bare"), QStringLiteral("clearField"));
    clear.setLook(FocusEntryRow::Look::clearField());
    EXPECT_EQ(bare.field()->textMargins(), QMargins(12, 8, 12, 8));
    EXPECT_EQ(bare.layout()->contentsMargins(), QMargins());
    EXPECT_EQ(bare.fill().alpha(), 0) << "clear at rest";
    EXPECT_EQ(bare.sizeHint(), clear.sizeHint());
}

// Without a connection a removed app leaves at once; its deletion waits for
// the next push. Signed out, nothing is removed and the card says so.
TEST_F(GoalDetailScreen, ARemovedAppLeavesAtOnceAndItsDeletionWaitsForThePush)
{
    open();
    QWidget* apps = Ui::find(*screen, "appsSection");
    Ui::click(*apps, "removeApp");
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::find(*apps, "sectionMessage")->isVisible(); }));
    EXPECT_EQ(Ui::find<QLabel>(*apps, "sectionMessage")->text(), "The app could not be removed.");
    EXPECT_EQ(ui.context().fetchCount<LocalGoalAppRef>().value(), 1);

    ui.markSent();
    ui.signInOffline(QUuid::createUuid());
    Ui::settle();
    Ui::click(*apps, "removeApp");
    ASSERT_TRUE(Ui::waitUntil([&] { return ui.context().fetchCount<LocalGoalAppRef>().value() == 0; }));
    const auto recorded = ui.context().recordedChanges(LocalGoalAppRef::entityDescription());
    ASSERT_TRUE(recorded);
    ASSERT_EQ(recorded->size(), 1);
    EXPECT_TRUE(recorded->first().deleted) << "the server's copy goes with the next push";
    EXPECT_TRUE(Ui::find(*apps, "noApps")->isVisible());
}

TEST_F(GoalDetailScreen, AddAppListsTheDesktopsApplicationsAndAddsTheOneFoundBySearch)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto entry = [&](const QString& id, const QByteArray& body) {
        QFile file(folder.filePath(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\n" + body);
    };
    entry(QStringLiteral("org.example.Editor.desktop"), "Name=Text Editor\nExec=editor %F\n");
    entry(QStringLiteral("org.example.Player.desktop"), "Name=Music Player\nExec=player\n");
    entry(QStringLiteral("org.example.Helper.desktop"), "Name=Hidden Helper\nExec=helper\nNoDisplay=true\n");
    open();
    screen->setApplicationFolders({ folder.path() });
    const int before = ui.context().fetchCount<LocalGoalAppRef>().value();

    const auto pick = [&](const QString& search) {
        Ui::click(*Ui::find(*screen, "appsSection"), "addApp");
        auto* picker = Ui::find<QDialog>(*screen, "appPicker");
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the screen stays usable meanwhile";
        auto* list = Ui::find<QListWidget>(*picker, "appList");
        QStringList shown;
        for (int row = 0; row < list->count(); ++row)
            shown.append(list->item(row)->text());
        EXPECT_EQ(shown, (QStringList { "Music Player", "Text Editor" })) << "sorted, menus' entries only";
        Ui::typeInto(*picker, "appSearch", search);
        Ui::click(*picker, "appAdd");
        Ui::settle();
    };

    pick(QStringLiteral("edit"));
    const auto apps = StoreRows::where<LocalGoalAppRef>(
        ui.context(), Predicate::equal(QStringLiteral("appName"), QStringLiteral("Text Editor")));
    ASSERT_EQ(apps.size(), 1) << "the filter moved the choice off the hidden first row";
    EXPECT_EQ(apps.first()->appPath(), folder.filePath(QStringLiteral("org.example.Editor.desktop")));
    EXPECT_EQ(apps.first()->bundleIdentifier(), "org.example.Editor.desktop");
    EXPECT_EQ(apps.first()->goalId(), goal->localId());

    pick(QStringLiteral("nothing like it"));
    EXPECT_EQ(ui.context().fetchCount<LocalGoalAppRef>().value(), before + 1)
        << "no row shown, nothing added";
}

TEST_F(GoalDetailScreen, AGoalDeletedElsewhereLeavesAMessage)
{
    open();
    ui.context().remove(goal);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_TRUE(Ui::find(*screen, "goalMessage")->isVisible());
    EXPECT_EQ(text("goalMessage"), "This goal no longer exists.");
    EXPECT_FALSE(screen->page().isVisible());
}

} // namespace
