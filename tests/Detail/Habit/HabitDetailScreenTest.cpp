#include "Detail/Support/ShownSections.h"
#include "HabitFixture.h"

#include "Support/StoreFile.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Habit/AmountStepper.h"
#include "Veyrune/Detail/Habit/HabitDetail.h"
#include "Veyrune/Detail/Habit/PauseSheet.h"
#include "Veyrune/Detail/Habit/State/HabitDetailState.h"
#include "Veyrune/Detail/Sections/ChoiceRow.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/FocusEntryRow.h"
#include "Veyrune/Detail/Sections/WindowLayoutPopover.h"
#include "Veyrune/Detail/Sections/WindowPositionPreview.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/PrioritySliderView.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleChip.h"

#include <algorithm>

#include "Veyrune/Platform/Foundation/Log.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// The habit screen driven like a user: what each card shows, and what a
// click, a key or typing leaves in the store.

namespace {

class HabitDetailScreen : public UiTest
{
protected:
    void SetUp() override
    {
        ui.signInOffline(user);
        habit = HabitFixture::full(ui.context(), user);
    }

    HabitDetail& open()
    {
        screen = std::make_unique<HabitDetail>(ui.env(), habit->localId());
        screen->resize(860, 1600);
        Ui::show(*screen);
        Ui::settle();
        return *screen;
    }

    QString text(const QString& name) const { return Ui::find<QLabel>(*screen, name)->text(); }

    int historyRows() const { return screen->findChildren<QWidget*>(QStringLiteral("historyRow")).size(); }

    // Picks `word` from the menu of the word button `name`.
    void choose(const QString& name, const QString& word)
    {
        auto* button = Ui::find<QToolButton>(*screen, name);
        for (QAction* action : button->menu()->actions()) {
            if (action->text() == word)
                action->trigger();
        }
        Ui::settle();
    }

    const QUuid user = QUuid::createUuid();
    LocalHabit* habit = nullptr;
    std::unique_ptr<HabitDetail> screen;
};

// The habit's cards down to its tags stand 12 apart, the rest 16, with room
// under the last; the status and type pills follow their titles 12 apart.
TEST_F(HabitDetailScreen, TheCardsAndPillsStandInTheHabitsRoom)
{
    open();
    const QList<DetailSection*> shown = screen->page().shownSections();
    for (qsizetype i = 1; i < shown.size(); ++i) {
        const QString above = shown[i - 1]->key().name();
        SCOPED_TRACE((above + QStringLiteral(" to ") + shown[i]->key().name()).toStdString());
        const int bottom = shown[i - 1]->mapTo(screen.get(), QPoint(0, shown[i - 1]->height())).y();
        const int top = shown[i]->mapTo(screen.get(), QPoint(0, 0)).y();
        const qsizetype tags = shownSectionNames(*screen).indexOf(QStringLiteral("Tags"));
        EXPECT_EQ(top - bottom, i <= tags ? 12 : 16);
    }
    EXPECT_EQ(Ui::find(*screen, "detailPageContent")->layout()->contentsMargins().bottom(), 100);
    expectPillsBesideTitle(*screen, "statusSection", 12);
    expectPillsBesideTitle(*screen, "typeSection", 12);
}

TEST_F(HabitDetailScreen, ShowsTheHabitInItsSectionsInOrder)
{
    open();
    EXPECT_EQ(shownSectionNames(*screen),
        (QStringList { "QuickLog", "Progress", "Description", "Status", "Type", "Target", "Duration",
            "StartDate", "TimeOfDay", "IncrementPlan", "Priority", "Difficulty", "Notifications",
            "Categories", "Tags", "Accountability", "Apps", "Shortcuts", "History" }));
    EXPECT_EQ(text("habitTitle"), "Read before bed");
    EXPECT_EQ(text("targetCaption"), "3 times per week");
    EXPECT_EQ(text("incrementPlanCaption"), "Increase by 5% per month");
    EXPECT_EQ(Ui::find(*screen, "incrementPlanCaption")->geometry().top()
            - Ui::find(*screen, "incrementPlanStepper")->parentWidget()->geometry().bottom() - 1,
        4)
        << "the plan's summary stands 4 under its row";
    EXPECT_EQ(text("durationCaption"), "30 minutes");
    EXPECT_EQ(text("typeCaption"), "Track progress building this habit");
    EXPECT_TRUE(Ui::find<QAbstractButton>(*screen, "status_active")->isChecked());
    EXPECT_EQ(historyRows(), 7);
    for (const auto& [card, spacing] : { std::pair { "typeSection", 34 }, { "descriptionSection", 34 },
             { "quickLogSection", 12 }, { "targetSection", 8 }, { "accountabilitySection", 16 },
             { "categoriesSection", 16 }, { "appsSection", 8 }, { "historySection", 12 } }) {
        SCOPED_TRACE(card);
        EXPECT_EQ(Ui::find(*screen, card)->layout()->spacing(), spacing);
    }
    for (const auto& [card, inset] : { std::pair { "targetSection", QMargins(12, 12, 12, 12) },
             { "descriptionSection", QMargins(12, 12, 12, 12) },
             { "timeOfDaySection", QMargins(22, 12, 22, 12) },
             { "accountabilitySection", QMargins(12, 12, 12, 12) },
             { "shortcutsSection", QMargins(12, 12, 12, 12) },
             { "historySection", QMargins(12, 12, 12, 12) } }) {
        SCOPED_TRACE(card);
        EXPECT_EQ(Ui::find(*screen, card)->layout()->contentsMargins(), inset)
            << "the cards are padded 12 on every edge, the time of day's 10 more at its sides";
    }
    struct Chip
    {
        const char* name;
        int symbol;
        int down;
    };
    for (const Chip& chip : { Chip { "mood3", 22, 12 }, Chip { "outcome_didIt", 16, 8 } }) {
        SCOPED_TRACE(chip.name);
        const QWidget* button = Ui::find(*screen, chip.name);
        EXPECT_EQ(button->height(), std::max(button->fontMetrics().height(), chip.symbol) + 2 * chip.down)
            << "a mood stands 12 clear of its capsule's edges, an outcome 8 above and below";
    }
    EXPECT_EQ(Ui::find(*screen, "descriptionEditor")->parentWidget()->layout()->contentsMargins(),
        QMargins(12, 12, 12, 12))
        << "the description's words stand 12 in from every edge of its box";
    for (const char* pill : { "targetUnit", "targetPer", "planUnit", "planPer", "durationUnit",
             "startDateButton", "timeOfDayButton" }) {
        SCOPED_TRACE(pill);
        const QWidget* chip = Ui::find(*screen, pill);
        EXPECT_EQ(chip->sizeHint().height(), chip->fontMetrics().height() + 24)
            << "12 above and below its words";
    }
    // The amount boxes of the target, the time to complete and the plan: padded 5 before, 16 after
    // and 8 above and below, the amount 8 clear of its buttons, each button its 14-point symbol's frame.
    for (const char* box : { "target", "duration", "incrementPlan" }) {
        SCOPED_TRACE(box);
        const QString name = QString::fromLatin1(box);
        const auto* stepper = Ui::find<AmountStepper>(*screen, name + "Stepper");
        EXPECT_EQ(stepper->layout()->contentsMargins(), QMargins(5, 8, 16, 8));
        EXPECT_DOUBLE_EQ(stepper->wash(), 0.06) << "white at 6 % in the dark scheme";
        EXPECT_EQ(Ui::find(*screen, name + "Value")->contentsMargins().right(), 8);
        for (const char* step : { "Plus", "Minus" }) {
            const auto* button = Ui::find<QToolButton>(*screen, name + QString::fromLatin1(step));
            EXPECT_EQ(button->size(), QSize(14, 14)) << step;
            EXPECT_EQ(button->iconSize(), QSize(14, 14)) << step;
        }
    }
    EXPECT_EQ(Ui::find(*screen, "quickLogStepper")->layout()->contentsMargins(), QMargins(10, 4, 12, 4))
        << "the quick log keeps the stepper that stands in for the desktop's";
    QList<QWidget*> history = screen->findChildren<QWidget*>(QStringLiteral("historyRow"));
    std::sort(
        history.begin(), history.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    for (qsizetype i = 1; i < history.size(); ++i)
        EXPECT_EQ(history[i]->geometry().top() - history[i - 1]->geometry().bottom() - 1, 12)
            << "the history rows stand 12 apart, as the card's rows do";
    EXPECT_FALSE(Ui::find(*screen, "totalSlips")->isVisible()) << "slips show for habits to reduce";
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("outcome_slip")));
    for (const char* menu :
        { "targetUnit", "targetPer", "planUnit", "planPer", "durationUnit", "startDateButton" }) {
        SCOPED_TRACE(menu);
        const QWidget* chip = Ui::find(*screen, menu);
        EXPECT_EQ(chip->font(), TextStyle::font(TextStyle::Size::Title3, chip->parentWidget()->font()))
            << "a word menu and the date read at the amounts' size";
    }
    const QWidget* valueLabel = Ui::find(*screen, "quickLogValueLabel");
    EXPECT_EQ(valueLabel->font(),
        TextStyle::font(TextStyle::Size::Subheadline, valueLabel->parentWidget()->font()));
    const QWidget* valueStepper = Ui::find(*screen, "quickLogStepper");
    EXPECT_EQ(valueStepper->geometry().left() - valueLabel->geometry().right() - 1, 8)
        << "the value's words stand by its stepper";
    EXPECT_EQ(Ui::find(*screen, "logIt")->geometry().left() - valueStepper->geometry().right() - 1, 12);
    // Log It is a quiet capsule, its words 16 from its ends and 8 from its top and bottom.
    const QWidget* logIt = Ui::find(*screen, "logIt");
    EXPECT_EQ(ButtonLook::lookOf(logIt), ButtonLook::Look::card);
    EXPECT_EQ(ButtonLook::shapeOf(logIt), ButtonLook::Shape::capsule);
    EXPECT_DOUBLE_EQ(ButtonLook::washOf(logIt), 0.06);
    EXPECT_EQ(ButtonLook::paddingOf(logIt), QMargins(16, 8, 16, 8));
    const QWidget* typeCaption = Ui::find(*screen, "typeCaption");
    EXPECT_EQ(
        typeCaption->font(), TextStyle::font(TextStyle::Size::Caption, typeCaption->parentWidget()->font()))
        << "the habit type's line under its pills is a caption";
    for (const char* chip : { "chip_Growth", "chip_reading" }) {
        SCOPED_TRACE(chip);
        const QWidget* patch = Ui::find(*screen, chip);
        EXPECT_EQ(patch->layout()->contentsMargins(), QMargins(8, 4, 8, 4))
            << "a chip's dot, name and remove button stand 8 from its ends and 4 from its top and bottom";
        const QWidget* remove
            = patch->findChild<QWidget*>(QStringLiteral("removeChip_") + QString::fromLatin1(chip + 5));
        ASSERT_TRUE(remove);
        EXPECT_EQ(remove->size(), QSize(12, 12)) << "the remove button is its symbol";
        EXPECT_EQ(patch->findChild<QLabel*>(QStringLiteral("chipName"))->font(),
            TextStyle::font(TextStyle::Size::Caption, patch->font()))
            << "a chip names its category or tag in the caption size";
    }
    // The chosen mood and outcome are filled whole in their colour, their symbol and words white.
    for (const auto& [chip, hue] : { std::pair { "mood3", "mint" }, { "outcome_didIt", "green" } }) {
        SCOPED_TRACE(chip);
        const auto* chosen = Ui::find<ToggleChip>(*screen, chip);
        EXPECT_TRUE(chosen->isChecked());
        EXPECT_EQ(chosen->fill(), SectionLook::named(QString::fromLatin1(hue)));
        EXPECT_EQ(chosen->textColor(), QColor(Qt::white));
    }
    // An unchosen mood is a quiet symbol; an unchosen outcome keeps the page's words.
    for (const auto& [chip, role] :
        { std::pair { "mood1", QPalette::PlaceholderText }, { "outcome_skipped", QPalette::WindowText } }) {
        SCOPED_TRACE(chip);
        const auto* resting = Ui::find<ToggleChip>(*screen, chip);
        EXPECT_EQ(
            resting->textColor(), ReadableColor::against(resting->palette().color(role), resting->fill()));
        const QPalette& palette = resting->palette();
        EXPECT_EQ(resting->fill(),
            ReadableColor::blend(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.06))
            << "an unchosen mood or outcome rests on the same 6 % wash as Log It";
    }
    EXPECT_FALSE(Ui::find(*screen, "rolePermissions")->isVisible())
        << "the habit's partner card ends at its invitation row";
    EXPECT_FALSE(Ui::find(*screen, "openApps")->isVisible()) << "a habit's apps open with its timer";
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("shortcutHint")))
        << "the habit's shortcut card ends at its name row";
    auto* shortcutField = Ui::find<QLineEdit>(*screen, "shortcutName");
    EXPECT_EQ(shortcutField->textMargins(), QMargins(16, 8, 16, 8));
    const auto* shortcutRow = qobject_cast<FocusEntryRow*>(shortcutField->parentWidget());
    ASSERT_TRUE(shortcutRow);
    EXPECT_EQ(shortcutRow->fill(), SectionLook::textTinted(*shortcutRow, 0.06))
        << "a habit's shortcut row lies on the cards' wash";
}

// The description is written (stamped and pending) and waits for the next
// sync something else asks for: typing in it asks for none of its own.
TEST_F(HabitDetailScreen, ADescriptionIsSavedWithoutAskingForASync)
{
    open();
    Ui::settle();
    // Past the throttle of the sync the opening asked for, so a request would start one.
    Clock::setNow(now().addSecs(60));
    QSignalSpy syncs(&ui.env().sync, &SyncService::isSyncingChanged);
    auto* editor = Ui::find<QPlainTextEdit>(*screen, "descriptionEditor");
    editor->setFocus();
    editor->selectAll();
    Ui::typeInto(*screen, "descriptionEditor", "Ten minutes before breakfast.");
    Ui::find(*screen, "prioritySlider")->setFocus();
    Ui::settle();
    EXPECT_EQ(habit->desc(), "Ten minutes before breakfast.");
    EXPECT_TRUE(habit->pending());
    EXPECT_TRUE(syncs.isEmpty()) << "no sync was started";
}

TEST_F(HabitDetailScreen, DeletingACategoryAsksWhetherToTakeItFromAllHabits)
{
    ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Garden"), std::nullopt, std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    Ui::click(*screen, "categoryMenuButton");
    ui.prompter.answerConfirm(false);
    Ui::click(*screen, "delete_Garden");
    Ui::settle();
    ASSERT_FALSE(ui.prompter.askedQuestions().isEmpty());
    EXPECT_EQ(ui.prompter.askedQuestions().last().title, "Delete Category");
    EXPECT_EQ(ui.prompter.askedQuestions().last().text,
        "Are you sure you want to delete 'Garden'? This will remove it from all habits.");
}

TEST_F(HabitDetailScreen, BothRowsOfACategoryInTheMenuCarryTheCaptionSizedTrash)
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

TEST_F(HabitDetailScreen, ANewCategoryIsOfferedTheNamedColoursWithoutWhiteAndBlack)
{
    open();
    EXPECT_EQ(offeredCategoryColours(*screen), namedCategoryColours());
}

// A category made on the habit's screen is not sent by itself: it waits for
// the sync the habit's change asks for.
TEST_F(HabitDetailScreen, ANewCategoryWaitsForTheNextSync)
{
    auto lines = std::make_shared<QStringList>();
    Log::setSink([lines](const QString& line) { lines->append(line); });
    open();
    Ui::typeInto(*screen, "newCategoryName", "Garden");
    Ui::click(*screen, "addCategory");
    Ui::settle();
    Log::setSink({});
    LocalCategory* garden = nullptr;
    const QList<LocalCategory*> categories = ui.context().fetch<LocalCategory>().value();
    for (LocalCategory* category : categories)
        if (category->name() == u"Garden")
            garden = category;
    ASSERT_TRUE(garden);
    EXPECT_TRUE(habit->pending()) << "the next push carries it with the habit";
    EXPECT_FALSE(lines->join('\n').contains("upsertCategoryDirect")) << qPrintable(lines->join('\n'));
}

TEST_F(HabitDetailScreen, TheDateAndTimeOfDayChipsPointUpWhileTheirPopoversShow)
{
    open();
    for (const auto& [chipName, closer] : { std::pair { "startDateButton", "startDateClear" },
             std::pair { "timeOfDayButton", "timeOfDayApply" } }) {
        auto* chip = Ui::find<MenuChip>(*screen, chipName);
        EXPECT_FALSE(chip->isOpen()) << chipName;
        Ui::click(*screen, chipName);
        EXPECT_TRUE(chip->isOpen()) << chipName;
        EXPECT_LT(chip->chevronTurn(), 180) << chipName << ": the chevron turns rather than flipping";
        EXPECT_TRUE(Ui::waitUntil([&] { return qFuzzyCompare(chip->chevronTurn(), 180.0); })) << chipName;
        Ui::click(*screen, closer);
        Ui::settle();
        EXPECT_FALSE(chip->isOpen()) << chipName << " after " << closer;
    }
}

// The start date's popover holds a picked day until Apply; Today stores at once and stays open.
TEST_F(HabitDetailScreen, APickedStartDayWaitsForApplyAndCancelDropsIt)
{
    open();
    const std::optional<QDateTime> before = habit->startDate();
    const auto pickThe15th = [&] {
        auto* calendar = Ui::find<QCalendarWidget>(*screen, "startDateCalendar");
        auto* days = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
        // The 15th appears once in any month's page.
        for (int row = 1; row < days->model()->rowCount(); ++row)
            for (int column = 0; column < days->model()->columnCount(); ++column)
                if (const QModelIndex day = days->model()->index(row, column); day.data().toInt() == 15) {
                    Ui::click(*days->viewport(), days->visualRect(day).center());
                    return;
                }
        FAIL() << "no 15th on the page";
    };
    const auto popover = [&] { return Ui::find(*screen, "startDateCalendar")->window(); };

    Ui::click(*screen, "startDateButton");
    const QWidget* today = Ui::find(*screen, "startDateToday");
    const QWidget* calendar = Ui::find(*screen, "startDateCalendar");
    EXPECT_EQ(calendar->geometry().top() - today->geometry().bottom() - 1, 34)
        << "the quick picks, the calendar and the buttons stand 34 apart";
    EXPECT_EQ(Ui::find(*screen, "startDateApply")->geometry().left()
            - Ui::find(*screen, "startDateCancel")->geometry().right() - 1,
        8)
        << "Cancel stands beside Apply";
    pickThe15th();
    EXPECT_EQ(habit->startDate(), before) << "a picked day is not stored yet";
    EXPECT_TRUE(popover()->isVisible());
    Ui::click(*screen, "startDateCancel");
    EXPECT_FALSE(popover()->isVisible());
    EXPECT_EQ(habit->startDate(), before) << "Cancel stores nothing";

    // The habit starts at 21:00 and its time of day is the evening: a
    // picked day keeps the clock time, Today is the day's midnight.
    Ui::click(*screen, "startDateButton");
    pickThe15th();
    Ui::click(*screen, "startDateApply");
    EXPECT_FALSE(popover()->isVisible());
    ASSERT_TRUE(habit->startDate());
    EXPECT_EQ(habit->startDate()->toLocalTime().date().day(), 15) << "Apply stores the picked day";
    EXPECT_EQ(habit->startDate()->toLocalTime().time(), QTime(21, 0)) << "at the time it had";

    Ui::click(*screen, "startDateButton");
    Ui::click(*screen, "startDateToday");
    ASSERT_TRUE(habit->startDate());
    EXPECT_EQ(habit->startDate()->toLocalTime(), UiTest::now().date().startOfDay());
    EXPECT_TRUE(popover()->isVisible()) << "Today leaves the popover open";
    Ui::click(*screen, "startDateTomorrow");
    ASSERT_TRUE(habit->startDate());
    EXPECT_EQ(habit->startDate()->toLocalTime(), UiTest::now().date().addDays(1).startOfDay());
}

TEST_F(HabitDetailScreen, TheTitleSheetIsEditTitleAndRenamesTheHabit)
{
    open();
    Ui::click(*screen, "editTitle");
    auto* sheet = screen->findChild<QDialog*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowTitle(), "Edit Title");
    EXPECT_EQ(Ui::find<QLineEdit>(*sheet, "titleField")->placeholderText(), "Habit Title");
    Ui::find<QLineEdit>(*sheet, "titleField")->clear();
    Ui::typeInto(*sheet, "titleField", "Evening walk");
    Ui::click(*sheet, "titleSave");
    Ui::settle();
    EXPECT_EQ(habit->title(), "Evening walk");
}

// A rename the store refused is not shown as done: the sheet stays with the
// typed name, and the next Save that stands closes it.
TEST_F(HabitDetailScreen, ATitleSheetWhoseSaveFailedStaysOpenWithItsText)
{
    open();
    Ui::click(*screen, "editTitle");
    auto* sheet = screen->findChild<QDialog*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->layout()->spacing(), 20);
    Ui::find<QLineEdit>(*sheet, "titleField")->clear();
    Ui::typeInto(*sheet, "titleField", "Evening walk");
    {
        RefusedSaves refused(ui.container().path());
        Ui::click(*sheet, "titleSave");
        Ui::settle();
        EXPECT_TRUE(sheet->isVisible()) << "a failed save leaves the sheet open";
        EXPECT_EQ(Ui::find<QLineEdit>(*sheet, "titleField")->text(), "Evening walk");
    }
    Ui::click(*sheet, "titleSave");
    Ui::settle();
    EXPECT_FALSE(screen->findChild<QDialog*>() && screen->findChild<QDialog*>()->isVisible());
    EXPECT_EQ(habit->title(), "Evening walk");
}

// A habit's name cannot be emptied: with Save disabled, Return in the field saves nothing either.
TEST_F(HabitDetailScreen, ReturnInTheTitleSheetKeepsANameThatWasCleared)
{
    open();
    const QString before = habit->title();
    Ui::click(*screen, "editTitle");
    auto* sheet = screen->findChild<QDialog*>();
    ASSERT_TRUE(sheet);
    auto* field = Ui::find<QLineEdit>(*sheet, "titleField");
    field->clear();
    EXPECT_FALSE(Ui::find(*sheet, "titleSave")->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    Ui::settle();
    EXPECT_EQ(habit->title(), before);
    EXPECT_TRUE(sheet->isVisible()) << "the sheet waits for a name or Cancel";

    Ui::typeInto(*sheet, "titleField", "Evening walk");
    QTest::keyClick(field, Qt::Key_Return);
    Ui::settle();
    EXPECT_EQ(habit->title(), "Evening walk") << "Return saves a name";
}

TEST_F(HabitDetailScreen, RemainingShowsForATargetWithoutAUnitWord)
{
    habit->setTargetValue(5);
    habit->setTargetPer(QStringLiteral("day"));
    habit->setTargetUnit(std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_TRUE(Ui::find(*screen, "remainingInPeriod")->isVisible());
    EXPECT_EQ(text("remainingInPeriod"), u"5") << "nothing done today against five a day";
}

// A habit's level glows still, in the level's colour alone, whether the
// in-focus effects are on or off.
TEST_F(HabitDetailScreen, TheLevelGlowStandsStillWithTheInFocusEffectsOnOrOff)
{
    habit->setPriority(6);
    ASSERT_TRUE(ui.context().save().ok());
    for (const bool inFocus : { true, false }) {
        SCOPED_TRACE(inFocus);
        ui.theme().setInFocusEnabled(inFocus, ThemeManager::Write::PublishOnly);
        open();
        Ui::settle();
        const auto* slider = Ui::find<PrioritySliderView>(*screen, "prioritySlider");
        EXPECT_EQ(slider->glow().opacity(), 1);
        EXPECT_EQ(slider->glow().glowUp, 1) << "no pulse";
        EXPECT_EQ(slider->glow().recipe, GlowPainter::Recipe::Plain);
    }
}

// A target another computer stored past what 32 bits hold is shown whole.
TEST_F(HabitDetailScreen, ARemainingPastThirtyTwoBitsIsShownWhole)
{
    habit->setTargetValue(3'000'000'000);
    habit->setTargetPer(QStringLiteral("day"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_EQ(text("remainingInPeriod"), u"3000000000");
}

TEST_F(HabitDetailScreen, LogItChangesStreakProgressAndHistory)
{
    open();
    const QString before = text("currentStreak");
    const QString remainingBefore = text("remainingInPeriod");
    Ui::click(*screen, "mood5");
    // A value of 3 meets this week's target whichever day the week starts on.
    Ui::click(*screen, "quickLogPlus");
    Ui::click(*screen, "quickLogPlus");
    Ui::typeInto(*screen, "quickLogNotes", "Finished the chapter");
    Ui::click(*screen, "logIt");
    Ui::settle();

    const QList<LocalHabitLog*> today = StoreRows::where<LocalHabitLog>(ui.context(),
        Predicate::equal(QStringLiteral("habitId"), habit->localId())
            && Predicate::greaterOrEqual(QStringLiteral("logDate"), now().addSecs(-12 * 3600)));
    ASSERT_EQ(today.size(), 1);
    EXPECT_EQ(today.first()->value(), 3);
    EXPECT_EQ(today.first()->moodRating(), 5);
    EXPECT_NE(text("currentStreak"), before);
    EXPECT_EQ(text("currentStreak"), QString::number(habit->currentStreak()));
    EXPECT_EQ(Ui::find<QLabel>(*screen, "currentStreak")->accessibleName(),
        QStringLiteral("Current Streak: ") + QString::number(habit->currentStreak()))
        << "a screen reader hears the figure with its caption";
    EXPECT_NE(text("remainingInPeriod"), remainingBefore);
    EXPECT_EQ(historyRows(), 7);
    EXPECT_EQ(Ui::find<QPlainTextEdit>(*screen, "quickLogNotes")->toPlainText(), "")
        << "the inputs start over";
    EXPECT_TRUE(Ui::find<QAbstractButton>(*screen, "mood3")->isChecked());
    EXPECT_TRUE(habit->pending());
}

// The history rows are kept across changes, so after each change they must
// read as a screen opened afresh reads them, in the same order.
TEST_F(HabitDetailScreen, HistoryRowsReadAsAFreshScreenAfterEveryChange)
{
    const auto rowNames = [](const QWidget& root) {
        QStringList names;
        for (const QWidget* row : root.findChildren<QWidget*>(QStringLiteral("historyRow"))) {
            QStringList shown { row->accessibleName() };
            for (const QLabel* label : row->findChildren<QLabel*>()) {
                if (label->isVisibleTo(row) && !label->text().isEmpty())
                    shown << label->text();
            }
            names << shown.join(u'|');
        }
        return names;
    };
    const auto fresh = [&] {
        HabitDetail other(ui.env(), habit->localId());
        other.resize(860, 1600);
        Ui::show(other);
        Ui::settle();
        return rowNames(other);
    };
    const auto logsOfHabit = [&] {
        return StoreRows::where<LocalHabitLog>(
            ui.context(), Predicate::equal(QStringLiteral("habitId"), habit->localId()));
    };
    const auto keepLogs = [&](int count) {
        QList<LocalHabitLog*> logs = logsOfHabit();
        std::sort(logs.begin(), logs.end(),
            [](const LocalHabitLog* a, const LocalHabitLog* b) { return a->logDate() > b->logDate(); });
        for (qsizetype i = count; i < logs.size(); ++i)
            ui.context().remove(logs[i]);
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
    };
    const auto logIt = [&] {
        Ui::click(*screen, "quickLogPlus");
        Ui::click(*screen, "logIt");
        Ui::settle();
    };

    open();
    logIt();
    EXPECT_EQ(rowNames(*screen), fresh()) << "a Log It with a value";
    keepLogs(2);
    EXPECT_EQ(historyRows(), 2);
    EXPECT_EQ(rowNames(*screen), fresh()) << "fewer logs than rows";
    keepLogs(0);
    EXPECT_EQ(historyRows(), 0);
    EXPECT_TRUE(Ui::find(*screen, "historyEmpty")->isVisible());
    logIt();
    EXPECT_EQ(historyRows(), 1);
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("historyEmpty")));
    EXPECT_EQ(rowNames(*screen), fresh()) << "the first log after none";
}

TEST_F(HabitDetailScreen, PausingAsksForAReasonAndActiveResumes)
{
    open();
    Ui::click(*screen, "status_paused");
    auto* sheet = screen->findChild<QDialog*>(QStringLiteral("pauseSheet"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(habit->statusRaw(), "active") << "nothing is written before the sheet's answer";
    Ui::typeInto(*sheet, "pauseReason", "Exams");
    Ui::click(*sheet, "pauseResumeSwitch");
    EXPECT_TRUE(Ui::find(*sheet, "pauseResumeCalendar")->isVisible());
    Ui::click(*sheet, "pauseConfirm");
    Ui::settle();
    EXPECT_EQ(habit->statusRaw(), "paused");
    EXPECT_EQ(habit->pausedReason(), "Exams");
    EXPECT_EQ(habit->pausedUntil(), now());
    EXPECT_TRUE(Ui::find<QAbstractButton>(*screen, "status_paused")->isChecked());

    Ui::click(*screen, "status_active");
    Ui::settle();
    EXPECT_EQ(habit->statusRaw(), "active");
    EXPECT_FALSE(habit->pausedReason());
}

// The resume day is the one the calendar shows chosen, however it was chosen.
TEST_F(HabitDetailScreen, TheResumeDayPickedWithTheKeyboardIsStored)
{
    open();
    Ui::click(*screen, "status_paused");
    auto* sheet = screen->findChild<QDialog*>(QStringLiteral("pauseSheet"));
    ASSERT_TRUE(sheet);
    Ui::click(*sheet, "pauseResumeSwitch");
    auto* calendar = Ui::find<QCalendarWidget>(*sheet, "pauseResumeCalendar");
    auto* days = calendar->findChild<QAbstractItemView*>();
    ASSERT_TRUE(days);
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Down);
    ASSERT_EQ(calendar->selectedDate(), now().toLocalTime().date().addDays(7));
    Ui::click(*sheet, "pauseConfirm");
    Ui::settle();
    ASSERT_TRUE(habit->pausedUntil());
    EXPECT_EQ(habit->pausedUntil()->toLocalTime().date(), now().toLocalTime().date().addDays(7));
}

// The quick log's note sits 12 inside a rounded box that glows while the note
// has the focus, as long as the in-focus effects are on.
TEST_F(HabitDetailScreen, TheQuickLogNoteGlowsWhileItHasTheFocus)
{
    open();
    auto* notes = Ui::find<QPlainTextEdit>(*screen, "quickLogNotes");
    const QWidget* box = Ui::find(*screen, "quickLogNoteBox");
    const auto* glow = Ui::find<RotatingGlowView>(*screen, "quickLogNoteGlow");
    EXPECT_EQ(box->layout()->contentsMargins(), QMargins(12, 12, 12, 12));
    EXPECT_EQ(notes->parentWidget(), box);
    EXPECT_FALSE(glow->isActive());
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    QTest::mouseClick(notes->viewport(), Qt::LeftButton);
    Ui::settle();
    EXPECT_TRUE(glow->isActive());
    ui.theme().setInFocusEnabled(false, ThemeManager::Write::PublishOnly);
    Ui::settle();
    EXPECT_FALSE(glow->isActive()) << "no glow with the in-focus effects off";
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    Ui::settle();
    EXPECT_TRUE(glow->isActive());
    notes->clearFocus();
    Ui::settle();
    EXPECT_FALSE(glow->isActive()) << "the glow goes with the focus";
}

// A start day walked to with the arrow keys is the one Apply stores; opening
// the popover again on the stored day picks nothing.
TEST_F(HabitDetailScreen, TheStartDayWalkedToWithTheKeysIsApplied)
{
    open();
    const std::optional<QDateTime> before = habit->startDate();
    Ui::click(*screen, "startDateButton");
    auto* calendar = Ui::find<QCalendarWidget>(*screen, "startDateCalendar");
    auto* days = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_TRUE(days);
    Ui::click(*screen, "startDateApply");
    EXPECT_EQ(habit->startDate(), before) << "the day the popover opened on is not a pick";

    Ui::click(*screen, "startDateButton");
    const QDate shown = calendar->selectedDate();
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Down);
    ASSERT_EQ(calendar->selectedDate(), shown.addDays(7));
    EXPECT_EQ(habit->startDate(), before) << "a walked-to day waits for Apply too";
    Ui::click(*screen, "startDateApply");
    ASSERT_TRUE(habit->startDate());
    EXPECT_EQ(habit->startDate()->toLocalTime().date(), shown.addDays(7));
}

// A sheet closed with Escape keeps what it held for its next opening; Cancel clears it.
TEST_F(HabitDetailScreen, APauseSheetClosedWithEscapeOpensAgainWithItsReason)
{
    open();
    const auto openSheet = [this] {
        Ui::click(*screen, "status_paused");
        return screen->findChild<PauseSheet*>(QStringLiteral("pauseSheet"));
    };
    PauseSheet* sheet = openSheet();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "pauseReason", "Exams");
    Ui::click(*sheet, "pauseResumeSwitch");
    QTest::keyClick(sheet, Qt::Key_Escape);
    Ui::settle();

    sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->reason(), QStringLiteral("Exams"));
    EXPECT_EQ(sheet->resumeDate(), now());
    EXPECT_TRUE(Ui::find(*sheet, "pauseResumeCalendar")->isVisible());
    Ui::click(*sheet, "pauseCancel");
    Ui::settle();
    EXPECT_EQ(habit->statusRaw(), "active");

    sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->reason().isEmpty()) << "Cancel clears the reason";
    EXPECT_FALSE(sheet->resumeDate());
}

TEST_F(HabitDetailScreen, AmountsAreEditedWithTheirSteppersAndMenus)
{
    open();
    Ui::click(*screen, "targetPlus");
    choose("targetUnit", "custom");
    EXPECT_TRUE(Ui::find(*screen, "targetCustomUnit")->isVisible());
    Ui::typeInto(*screen, "targetCustomUnit", "pages");
    choose("targetPer", "day");
    EXPECT_EQ(text("targetCaption"), "4 pages per day");
    EXPECT_EQ(habit->targetValue(), 4);
    EXPECT_EQ(habit->targetCustomUnit(), "pages");

    Ui::pressKey(*screen, "durationStepper", Qt::Key_Down);
    choose("durationUnit", "hours");
    EXPECT_EQ(text("durationCaption"), "29 hours");
    EXPECT_EQ(habit->durationUnit(), "hours");

    Ui::click(*screen, "planEnabled");
    Ui::settle();
    EXPECT_FALSE(habit->incrementEnabled());
    EXPECT_FALSE(Ui::find(*screen, "incrementPlanCaption")->isVisible());

    Ui::click(*screen, "type_negative");
    Ui::settle();
    EXPECT_EQ(habit->habitTypeRaw(), "negative");
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("outcome_slip"))) << "a habit to reduce can slip";
    EXPECT_TRUE(Ui::find(*screen, "totalSlips")->isVisible());
    for (const auto& [figure, hue] :
        { std::pair { "totalSlips", "orange" }, { "remainingInPeriod", "red" } }) {
        SCOPED_TRACE(figure);
        const QWidget* shown = Ui::find(*screen, figure);
        EXPECT_EQ(shown->palette().color(QPalette::WindowText),
            ReadableColor::against(SectionLook::named(QString::fromLatin1(hue)),
                shown->palette().color(shown->backgroundRole())));
    }
    EXPECT_EQ(text("typeCaption"), "Track reduction of this habit");
}

TEST_F(HabitDetailScreen, AChosenWindowLayoutIsPreviewedBesideItsButton)
{
    open();
    EXPECT_EQ(screen->findChild<WindowPositionPreview*>(), nullptr)
        << "the previous position shows no preview";
    const QWidget* chip = Ui::find(*screen, "layoutButton");
    EXPECT_EQ(chip->font(), TextStyle::font(TextStyle::Size::Title3, chip->parentWidget()->font()))
        << "the layout's name reads at the title size";
    const bool habitPending = habit->pending();
    Ui::click(*screen, "layoutButton");
    auto* choices = Ui::find<WindowLayoutPopover>(*screen, "windowLayoutMenu");
    ASSERT_TRUE(Ui::waitUntil([&] { return choices->isVisible(); }));
    EXPECT_GE(choices->width(), 280);
    EXPECT_LE(choices->width(), 320);
    // Each row keeps 4 above and below its words, 8 at its sides.
    auto* leftHalf = Ui::find<ChoiceRow>(*choices, "windowLayout_leftHalf");
    ChoiceRow bare(leftHalf->text(), nullptr);
    bare.setFont(leftHalf->font());
    bare.setPadding({});
    EXPECT_EQ(leftHalf->height(), bare.heightForWidth(leftHalf->width() - 16) + 8);
    Ui::click(*choices, "windowLayout_leftHalf");
    LocalHabitApp* app = habit->habitApps().first();
    EXPECT_EQ(app->windowLayout(), "leftHalf");
    EXPECT_TRUE(app->pending());
    EXPECT_EQ(habit->pending(), habitPending) << "a layout marks the app, not the habit";
    const auto* preview = screen->findChild<WindowPositionPreview*>();
    ASSERT_NE(preview, nullptr);
    const QWidget* layoutButton = Ui::find(*screen, "layoutButton");
    EXPECT_EQ(layoutButton->geometry().left() - preview->geometry().right() - 1, 8)
        << "the layout preview stands by its button, not by the app's name";
}

TEST_F(HabitDetailScreen, EachSwitchHidesItsCard)
{
    open();
    for (const char* name : { "QuickLog", "Progress", "Target", "History", "IncrementPlan" }) {
        SCOPED_TRACE(name);
        const QString key = QStringLiteral("profile.showHabit") + QString::fromLatin1(name);
        ui.defaults().set(key, false);
        Ui::settle();
        EXPECT_FALSE(shownSectionNames(*screen).contains(QString::fromLatin1(name)));
        ui.defaults().set(key, true);
        Ui::settle();
        EXPECT_TRUE(shownSectionNames(*screen).contains(QString::fromLatin1(name)));
    }
}

TEST_F(HabitDetailScreen, TrackingAndNotesOpenFromTheToolbar)
{
    open();
    Ui::click(*screen, "habitTrackingButton");
    auto* tracking = screen->findChild<QDialog*>(QStringLiteral("habitTracking"));
    ASSERT_TRUE(tracking);
    EXPECT_EQ(tracking->findChildren<QWidget*>(QStringLiteral("trackingRow")).size(), 10);
    EXPECT_EQ(Ui::find<QLabel>(*tracking, "trackingSuccessRate")->text(), "90.0%") << "9 of 10 done";
    EXPECT_FALSE(tracking->findChild<QWidget*>(QStringLiteral("trackingSlips")));
    QList<QWidget*> rows = tracking->findChildren<QWidget*>(QStringLiteral("trackingRow"));
    std::sort(rows.begin(), rows.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    const QWidget* heading = Ui::find(*tracking, "recentActivityHeading");
    EXPECT_EQ(rows.first()->geometry().top() - heading->geometry().bottom() - 1, 12)
        << "the recent activity stands 12 under its heading";
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->geometry().top() - rows[i - 1]->geometry().bottom() - 1, 12);
    Ui::click(*tracking, "trackingDone");
    Ui::settle();
    EXPECT_FALSE(screen->findChild<QDialog*>(QStringLiteral("habitTracking")));

    int asked = 0;
    QObject::connect(screen.get(), &HabitDetail::notesRequested, [&asked] { ++asked; });
    Ui::click(*screen, "habitNotes");
    EXPECT_EQ(asked, 1);
}

// The tracking sheet lies on the theme's base colour, its words still readable on it.
TEST_F(HabitDetailScreen, TheTrackingSheetFollowsTheTheme)
{
    open();
    Ui::click(*screen, "habitTrackingButton");
    auto* tracking = screen->findChild<QDialog*>(QStringLiteral("habitTracking"));
    ASSERT_TRUE(tracking);
    ui.theme().setTheme(VeyruneTheme::Dark, ThemeManager::Write::PublishOnly);
    Ui::settle();
    const QPalette sheet = tracking->palette();
    EXPECT_EQ(sheet.color(QPalette::Window), QColor(Qt::black));
    EXPECT_GE(ReadableColor::contrast(sheet.color(QPalette::WindowText), sheet.color(QPalette::Window)), 4.5);
    ui.theme().setTheme(VeyruneTheme::Classic, ThemeManager::Write::PublishOnly);
    Ui::settle();
    EXPECT_EQ(
        tracking->palette().color(QPalette::Window), QGuiApplication::palette().color(QPalette::Window));
}

} // namespace
