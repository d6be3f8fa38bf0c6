#include "Detail/Support/PaintedListDriver.h"
#include "Detail/Support/ShownSections.h"
#include "TaskFixture.h"

#include "Detail/Support/MemoryPartners.h"
#include "Detail/Support/StepListDriver.h"
#include "Support/UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Detail/Sections/TitleEditorSheet.h"
#include "Veyrune/Detail/Sections/WindowPositionPreview.h"
#include "Veyrune/Detail/Task/State/TaskDetailState.h"
#include "Veyrune/Detail/Task/TaskDetail.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/GlowPainter.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/PrioritySliderView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/StatusSelectionGlow.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include <limits>
#include <string_view>
#include <tuple>

// The task screen driven like a user: what each section shows, what a
// click, a key or typing leaves in the store, and that another task's
// screen starts from that task alone.

namespace {

class TaskDetailScreen : public UiTest
{
protected:
    void SetUp() override
    {
        ui.signInOffline(user);
        task = TaskFixture::full(ui.context());
        task->setPending(false);
        ASSERT_TRUE(ui.context().save().ok());
    }

    TaskDetail& open(LocalTask* shown = nullptr)
    {
        screen = std::make_unique<TaskDetail>(
            ui.env(), (shown ? shown : task)->localId(), TaskFixture::partners());
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        return *screen;
    }

    QString text(const QString& name) const { return Ui::find<QLabel>(*screen, name)->text(); }

    LocalTaskStep* step(const QString& title)
    {
        for (LocalTaskStep* candidate : task->steps())
            if (candidate->title() == title)
                return candidate;
        return nullptr;
    }

    void worked(LocalTask& on, int dayOffset, qint64 seconds)
    {
        const QDateTime start = LocalCalendar::at(now().date().addDays(dayOffset), QTime(7, 0));
        auto* session = ui.context().create<LocalTimerSession>(
            QUuid::createUuid(), std::nullopt, on.localId(), std::nullopt, user, start);
        session->complete(start.addSecs(seconds), std::nullopt);
    }

    const QUuid user = QUuid::createUuid();
    LocalTask* task = nullptr;
    std::unique_ptr<TaskDetail> screen;
};

// The cards under the header stand 12 apart, every other block 16, with room under the last.
TEST_F(TaskDetailScreen, TheFirstCardsStandCloserThanThePagesBlocks)
{
    expectFirstCardsTogether(open());
}

TEST_F(TaskDetailScreen, ShowsTheTaskInItsSectionsAndWritesNothingOnOpening)
{
    const QDateTime changed = task->updatedAt();
    open();
    EXPECT_EQ(text("taskTitle"), "Renew the lease");
    EXPECT_EQ(text("headerProgressText"), "1/5 complete");
    EXPECT_EQ(Ui::find<QPlainTextEdit>(*screen, "descriptionEditor")->toPlainText(),
        "Compare the new terms with last year's and agree the rent before the end of the month.");
    EXPECT_TRUE(Ui::find<QAbstractButton>(*screen, "status_in_progress")->isChecked());
    EXPECT_EQ(Ui::find<QSlider>(*screen, "prioritySlider")->value(), 8);
    EXPECT_EQ(text("durationSummary"), "2 hours per week");
    EXPECT_TRUE(Ui::find<ToggleSwitch>(*screen, "repeatsSwitch")->isChecked());
    EXPECT_EQ(shownSectionNames(*screen),
        QStringList({ "Header", "Description", "Status", "Priority", "Difficulty", "StartDate", "TargetDate",
            "TimeOfDay", "TargetDuration", "Repeats", "Notifications", "Categories", "Tags", "Accountability",
            "Steps", "Apps", "Shortcuts" }));
    QStringList headings;
    for (const QLabel* label : Ui::find(*screen, "accountabilitySection")->findChildren<QLabel*>())
        headings.append(label->text());
    EXPECT_TRUE(headings.contains("Contributors")) << headings.join(u'|').toStdString();
    QStringList dueHeadings;
    for (const QLabel* label : Ui::find(*screen, "targetDateSection")->findChildren<QLabel*>())
        dueHeadings.append(label->text());
    EXPECT_TRUE(dueHeadings.contains("Due Date")) << dueHeadings.join(u'|').toStdString();
    const auto* preview = screen->findChild<WindowPositionPreview*>();
    ASSERT_NE(preview, nullptr);
    const QWidget* layoutButton = Ui::find(*screen, "layoutButton");
    EXPECT_EQ(layoutButton->geometry().left() - preview->geometry().right() - 1, 8)
        << "the layout preview stands by its button, not by the app's name";
    ASSERT_TRUE(Ui::waitUntil([&] {
        return PaintedListDriver::rowNames(*screen, QStringLiteral("partnerList")).contains("Maya Lindqvist");
    }));
    EXPECT_FALSE(task->pending()) << "showing the task writes nothing";
    EXPECT_EQ(task->updatedAt(), changed);
}

TEST_F(TaskDetailScreen, WhileContributorsAndTheirActivityLoadASmallSpinnerStandsInTheirPlace)
{
    std::unique_ptr<PartnerService> partners = TaskFixture::partners();
    auto& slow = static_cast<MemoryPartners&>(*partners);
    *slow.holdPartners = true;
    *slow.holdActivity = true;
    screen = std::make_unique<TaskDetail>(ui.env(), task->localId(), std::move(partners));
    screen->resize(860, 1400);
    Ui::show(*screen);
    const auto expectSpinner = [&](const char* name) {
        SCOPED_TRACE(name);
        BusyRing* ring = nullptr;
        ASSERT_TRUE(Ui::waitUntil([&] {
            ring = qobject_cast<BusyRing*>(screen->findChild<QWidget*>(QString::fromLatin1(name)));
            return ring && ring->isVisible();
        })) << "a small spinner, not a bar";
        EXPECT_EQ(ring->size(), QSize(BusyRing::SmallSide, BusyRing::SmallSide));
        EXPECT_EQ(ring->accessibleName(), "Loading");
    };
    expectSpinner("partnersLoading");

    *slow.holdPartners = false;
    ASSERT_TRUE(Ui::waitUntil([&] {
        return PaintedListDriver::rowNames(*screen, QStringLiteral("partnerList")).contains("Maya Lindqvist");
    }));
    expectSpinner("activityLoading");
    *slow.holdActivity = false;
    ASSERT_TRUE(
        Ui::waitUntil([&] { return !screen->findChild<QWidget*>(QStringLiteral("activityLoading")); }));
    for (const BusyRing* ring : screen->findChildren<BusyRing*>())
        EXPECT_FALSE(ring->isVisible()) << ring->objectName().toStdString();
}

TEST_F(TaskDetailScreen, TheNotificationsCardMakesTheUsersRecordOnceAndTurnsItOn)
{
    open();
    auto records = ui.context().fetch<LocalTaskNotification>().value();
    ASSERT_EQ(records.size(), 1) << "the card's record is made when it is shown";
    EXPECT_EQ(records[0]->userId(), user);
    EXPECT_FALSE(records[0]->isEnabled());
    screen.reset();
    open();
    EXPECT_EQ(ui.context().fetchCount<LocalTaskNotification>().value(), 1) << "made once";
    Ui::find<ToggleSwitch>(*screen, "reminderEnabled")->click();
    Ui::settle();
    EXPECT_TRUE(ui.context().fetch<LocalTaskNotification>().value()[0]->isEnabled());
}

// Signed out there is no one whose reminder it would be: no card, no record.
// Signing in on the open screen brings the card with the user's record.
class TaskDetailSignedOut : public UiTest
{ };

TEST_F(TaskDetailSignedOut, HasNoNotificationsCardUntilSomeoneSignsIn)
{
    LocalTask* task = TaskFixture::full(ui.context());
    ASSERT_TRUE(ui.context().save().ok());
    TaskDetail screen(ui.env(), task->localId(), TaskFixture::partners());
    screen.resize(860, 1400);
    Ui::show(screen);
    Ui::settle();
    EXPECT_FALSE(shownSectionNames(screen).contains("Notifications"));
    EXPECT_EQ(ui.context().fetchCount<LocalTaskNotification>().value(), 0);

    const QUuid user = QUuid::createUuid();
    ui.signInOffline(user);
    Ui::settle();
    EXPECT_TRUE(shownSectionNames(screen).contains("Notifications"));
    const auto records = ui.context().fetch<LocalTaskNotification>().value();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0]->userId(), user);
}

TEST_F(TaskDetailScreen, EditsOfTheSectionsReachTheTask)
{
    open();
    auto* editor = Ui::find<QPlainTextEdit>(*screen, "descriptionEditor");
    editor->selectAll();
    Ui::typeInto(*screen, "descriptionEditor", "Two-year lease at the old rent.");
    Ui::find(*screen, "prioritySlider")->setFocus();
    Ui::settle();
    EXPECT_EQ(task->desc(), "Two-year lease at the old rent.");
    EXPECT_TRUE(task->pending());

    Ui::pressKey(*screen, "prioritySlider", Qt::Key_Right);
    Ui::settle();
    EXPECT_EQ(task->priority(), 9);

    Ui::click(*screen, "status_todo");
    EXPECT_EQ(task->status(), "todo");

    Ui::find<ToggleSwitch>(*screen, "targetDurationSwitch")->click();
    Ui::settle();
    EXPECT_FALSE(task->targetDurationUnit()) << "the switch clears the target";

    Ui::typeInto(*screen, "newStepTitle", "Post the signed copy");
    Ui::click(*screen, "addStep");
    LocalTaskStep* added = step(QStringLiteral("Post the signed copy"));
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->pending());
    EXPECT_EQ(added->order(), 6) << "after 5 and an undated step, the new step comes sixth";
}

TEST_F(TaskDetailScreen, StepsAreDeletedOnlyAfterConfirmation)
{
    open();
    ui.prompter.answerConfirm(false);
    StepListDriver::click(*screen, "Call the landlord", StepRowDelegate::Part::remove);
    Ui::settle();
    EXPECT_TRUE(step(QStringLiteral("Call the landlord"))) << "Cancel keeps the step";
    ui.prompter.answerConfirm(true);
    StepListDriver::click(*screen, "Call the landlord", StepRowDelegate::Part::remove);
    Ui::settle();
    EXPECT_FALSE(step(QStringLiteral("Call the landlord")));
    EXPECT_EQ(ui.prompter.askedTitles(), (QStringList { "Delete Step", "Delete Step" }));
    EXPECT_EQ(text("headerProgressText"), "1/4 complete");
}

TEST_F(TaskDetailScreen, ASecondTaskShowsNothingOfTheFirst)
{
    open();
    auto* editor = Ui::find<QPlainTextEdit>(*screen, "descriptionEditor");
    editor->selectAll();
    Ui::typeInto(*screen, "descriptionEditor", "Unsaved words of the first task");

    auto* other = ui.context().create<LocalTask>(
        QUuid::createUuid(), QStringLiteral("Water the plants"), std::nullopt);
    other->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    // The main window makes a new screen for the other task; the old one writes what waits as it goes.
    open(other);
    EXPECT_EQ(task->desc(), "Unsaved words of the first task")
        << "the first task's typing went to the first task";
    EXPECT_EQ(text("taskTitle"), "Water the plants");
    EXPECT_EQ(Ui::find<QPlainTextEdit>(*screen, "descriptionEditor")->toPlainText(), QString());
    EXPECT_EQ(Ui::find<QSlider>(*screen, "prioritySlider")->value(), 1);
    EXPECT_EQ(text("headerProgressText"), "No steps yet");
    EXPECT_FALSE(other->desc());
    EXPECT_FALSE(other->startDate());
    EXPECT_FALSE(other->pending());
}

// The title sheet keeps what is typed, also nothing: Return saves it, and the
// screen names an untitled task in the goal screen's words.
TEST_F(TaskDetailScreen, ReturnInTheTitleSheetSavesAnEmptyTitle)
{
    open();
    Ui::click(*screen, "editTitle");
    TitleEditorSheet* sheet = nullptr;
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(sheet = screen->findChild<TitleEditorSheet*>()); }));
    EXPECT_EQ(sheet->windowTitle(), "Edit Goal Title") << "the goal screen's sheet";
    auto* field = Ui::find<QLineEdit>(*sheet, "titleField");
    EXPECT_EQ(field->placeholderText(), "Goal Title");
    field->clear();
    EXPECT_FALSE(Ui::find(*sheet, "titleSave")->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(Ui::waitUntil([&] { return task->title().isEmpty(); }));
    EXPECT_TRUE(task->pending());
    ASSERT_TRUE(Ui::waitUntil([&] { return text("taskTitle") == "Untitled Goal"; }));
}

TEST_F(TaskDetailScreen, TimeWorkedSumsTheTasksOwnSessions)
{
    worked(*task, 0, 3'659);
    worked(*task, -2, 3'660);
    auto* other = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Other"), std::nullopt);
    worked(*other, 0, 600);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_TRUE(Ui::find(*screen, "headerTimeWorked")->isVisible());
    EXPECT_EQ(text("headerToday"), "1h");
    EXPECT_EQ(text("headerTotal"), "2h 1m");

    task->setTargetDurationUnit(QStringLiteral("days"));
    ASSERT_TRUE(ui.context().save().ok());
    screen.reset();
    open();
    EXPECT_FALSE(Ui::find(*screen, "headerTimeWorked")->isVisible()) << "days are not timed";
}

TEST_F(TaskDetailScreen, ContributorsAreInvitedByAddressAndTheRolesAreExplained)
{
    open();
    Ui::typeInto(*screen, "inviteField", "Ann Lee");
    Ui::click(*screen, "inviteButton");
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::find(*screen, "inviteError")->isVisible(); }));
    EXPECT_EQ(text("inviteError"), "Failed to send invitation.") << "the server invites no name";
    EXPECT_FALSE(Ui::find(*screen, "inviteSent")->isVisible());
    EXPECT_EQ(Ui::find<QLineEdit>(*screen, "inviteField")->text(), "Ann Lee");

    auto* role = Ui::find<MenuChip>(*screen, "inviteRole");
    EXPECT_EQ(role->text(), "Participant");
    EXPECT_EQ(role->sizeHint().height(), role->fontMetrics().height() + 2 * 8)
        << "the role chip keeps 8 above and below its role";
    QStringList roles;
    for (const QAction* action : role->menu()->actions())
        roles.append(action->text());
    EXPECT_EQ(roles, QStringList({ "Viewer", "Coach", "Participant" }));
    Ui::find<QLineEdit>(*screen, "inviteField")->clear();
    Ui::typeInto(*screen, "inviteField", "ann@example.test");
    Ui::click(*screen, "inviteButton");
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::find(*screen, "inviteSent")->isVisible(); }));
    EXPECT_EQ(text("inviteSent"), "Invite sent");
    EXPECT_FALSE(Ui::find(*screen, "inviteError")->isVisible());

    Ui::click(*screen, "rolePermissions");
    ASSERT_TRUE(Ui::waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowTitle(), "Contributor Roles");
    QStringList lines;
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        lines.append(label->text());
    EXPECT_TRUE(lines.contains("Supervisor"));
    EXPECT_TRUE(lines.contains("Advisor"));
    EXPECT_TRUE(
        lines.contains("Contributors can edit the task and track all Contributor progress on the task."))
        << "the sheet's own wording, its doubled word kept";
    const QList<QLabel*> explanations = sheet->findChildren<QLabel*>("roleExplanation");
    ASSERT_EQ(explanations.size(), 3);
    for (const QLabel* explanation : explanations)
        EXPECT_EQ(explanation->font().pointSizeF(),
            TextStyle::font(TextStyle::Size::Callout, QApplication::font(explanation)).pointSizeF())
            << explanation->text().toStdString() << ": the explanations are set in the callout size";
    sheet->accept();
}

TEST_F(TaskDetailScreen, CompletingARepeatingTaskMakesItsNextOccurrenceOnceUntilTheSeriesEnds)
{
    // Every 2 weeks from 3 March, ending after 6 occurrences.
    task->setStartDate(LocalCalendar::at(QDate(2026, 3, 3), QTime(12, 0)));
    task->setTargetDate(std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    Ui::click(*screen, "status_done");
    auto all = ui.context().fetch<LocalTask>().value();
    ASSERT_EQ(all.size(), 2);
    LocalTask* next = all[0] == task ? all[1] : all[0];
    EXPECT_EQ(next->targetDate().value_or(QDateTime()).date(), QDate(2026, 3, 17)) << "a due date only";
    EXPECT_FALSE(next->startDate());
    EXPECT_EQ(next->occurrenceIndex(), 1);
    EXPECT_EQ(next->seriesId(), task->seriesId());
    EXPECT_EQ(next->status(), "todo");
    Ui::click(*screen, "status_in_progress");
    Ui::click(*screen, "status_done");
    EXPECT_EQ(ui.context().fetchCount<LocalTask>().value(), 2) << "the next place of the series is taken";

    // The last place of the series makes none.
    screen.reset();
    next->setOccurrenceIndex(5);
    ASSERT_TRUE(ui.context().save().ok());
    open(next);
    Ui::click(*screen, "status_done");
    EXPECT_EQ(ui.context().fetchCount<LocalTask>().value(), 2);
}

TEST_F(TaskDetailScreen, AUnitDoneElsewhereIsLoggedOnThisTask)
{
    open();
    Q_EMIT ui.notifications().unitCompleted({ ItemKind::goal, task->localId() });
    Ui::settle();
    EXPECT_TRUE(ui.timers.loggedSessions().isEmpty()) << "a goal's id names no task";
    Q_EMIT ui.notifications().unitCompleted({ ItemKind::task, task->localId() });
    Ui::settle();
    EXPECT_EQ(ui.timers.loggedSessions(), QList<qint64> { 3'600 }) << "one unit of hours";
    EXPECT_EQ(ui.timers.loggedItems(), QList<QUuid> { task->localId() });

    // A step done elsewhere is ticked, and the task marked changed.
    LocalTaskStep* shown = task->steps().first();
    task->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    Q_EMIT ui.notifications().stepCompleted(shown->localId());
    Ui::settle();
    EXPECT_TRUE(shown->completed());
    EXPECT_TRUE(task->pending());
    EXPECT_EQ(ui.timers.loggedSessions().size(), 1) << "no unit for a step";
}

TEST_F(TaskDetailScreen, NumbersTooLargeToCountLeaveTheTaskAsItWas)
{
    constexpr qint64 huge = std::numeric_limits<qint64>::max();
    // A synced target of more days than a date can hold: Today moves the start, the due date stays.
    task->setTargetDurationValue(huge);
    task->setTargetDurationUnit(QStringLiteral("days"));
    const std::optional<QDateTime> due = task->targetDate();
    ASSERT_TRUE(due);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    Ui::click(*screen, "startDateButton");
    Ui::click(*screen, "startDateToday");
    ASSERT_TRUE(task->startDate());
    EXPECT_EQ(task->startDate()->toLocalTime().date(), now().date());
    EXPECT_EQ(task->targetDate(), due);

    // A synced repeat step past any date: the next occurrence keeps this one's day.
    screen.reset();
    task->setRepeatsCount(huge);
    task->setRepeatsPer(QStringLiteral("month"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    Ui::click(*screen, "status_done");
    LocalTask* next = nullptr;
    const QList<LocalTask*> tasks = ui.context().fetch<LocalTask>().value();
    for (LocalTask* candidate : tasks)
        if (candidate != task)
            next = candidate;
    ASSERT_TRUE(next);
    EXPECT_EQ(next->targetDate(), task->startDate());

    // Amounts that are no whole number above zero, or whose hours pass 64 bits of seconds, are refused; "+5"
    // is taken.
    screen.reset();
    task->setTargetDurationUnit(QStringLiteral("custom"));
    task->setTargetDurationCustomUnit(QStringLiteral("boxes"));
    ASSERT_TRUE(ui.context().save().ok());
    ui.theme().setTheme(VeyruneTheme::Forest, ThemeManager::Write::PublishOnly);
    open();
    for (const char* amount : { "0", "-3", " 5", "abc", "2562047788015216", "+5" }) {
        Q_EMIT ui.notifications().unitCompleted({ ItemKind::task, task->localId() });
        QDialog* sheet = nullptr;
        ASSERT_TRUE(Ui::waitUntil([&] {
            for (QDialog* shown : screen->findChildren<QDialog*>("unitAmount"))
                if (shown->isVisible())
                    sheet = shown;
            return sheet != nullptr;
        }));
        EXPECT_EQ(ButtonLook::hueOf(Ui::find<QAbstractButton>(*sheet, "amountLog")),
            VeyruneThemes::accentColor(VeyruneTheme::Forest, sheet->palette()))
            << "Log is filled with the theme's accent";
        Ui::typeInto(*sheet, "amountField", amount);
        if (Ui::find<QAbstractButton>(*sheet, "amountLog")->isEnabled()) {
            Ui::click(*sheet, "amountLog");
        } else {
            EXPECT_NE(std::string_view(amount), "+5") << "a whole number above zero is offered";
            sheet->reject();
        }
        Ui::settle();
    }
    EXPECT_EQ(ui.timers.loggedSessions(), QList<qint64> { 5 * 3'600 }) << "a custom unit counts as an hour";
}

// On the Sunday the clocks go forward in Berlin: "Today" starts a morning
// task at 06:00 and ends it its target duration later, minutes as 60 s and
// weeks as seven days.
TEST_F(TaskDetailScreen, TodayStartsAMorningTaskAtSixAndEndsItItsTargetLater)
{
    struct Case
    {
        const char* name;
        qint64 value;
        const char* unit;
        QDateTime end;
    };
    const QTimeZone berlin("Europe/Berlin");
    const QDate sunday(2026, 3, 29);
    const Case cases[] {
        { "two hours", 2, "hours", QDateTime(sunday, QTime(8, 0), berlin) },
        { "ninety minutes", 90, "minutes", QDateTime(sunday, QTime(7, 30), berlin) },
        { "three weeks", 3, "weeks", QDateTime(QDate(2026, 4, 19), QTime(6, 0), berlin) },
    };
    Clock::setNow(QDateTime(sunday, QTime(9, 30), berlin));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.reset();
        task->setTimeOfDayType(QStringLiteral("morning"));
        task->setTargetDurationValue(c.value);
        task->setTargetDurationUnit(QString::fromLatin1(c.unit));
        ASSERT_TRUE(ui.context().save().ok());
        open();
        Ui::click(*screen, "startDateButton");
        Ui::click(*screen, "startDateToday");
        EXPECT_EQ(task->startDate(), QDateTime(sunday, QTime(6, 0), berlin));
        EXPECT_EQ(task->targetDate(), c.end);
    }
}

// The start and due date popovers keep 12 round their picks, 10 more at the
// sides, and stand the quick picks, the calendar and Clear 34 apart.
TEST_F(TaskDetailScreen, TheDatePopoversStandTheirPicksApart)
{
    for (const char* date : { "startDate", "targetDate" }) {
        SCOPED_TRACE(date);
        open();
        const QString name = QString::fromLatin1(date);
        Ui::click(*screen, name + QStringLiteral("Button"));
        const QWidget* today = Ui::find(*screen, name + QStringLiteral("Today"));
        const QWidget* calendar = Ui::find(*screen, name + QStringLiteral("Calendar"));
        const QWidget* clear = Ui::find(*screen, name + QStringLiteral("Clear"));
        ASSERT_TRUE(calendar->window()->isVisible());
        EXPECT_EQ(calendar->geometry().top() - today->geometry().bottom() - 1, 34);
        EXPECT_EQ(clear->geometry().top() - calendar->geometry().bottom() - 1, 34);
        EXPECT_EQ(calendar->window()->layout()->contentsMargins(), QMargins(22, 12, 22, 12));
        calendar->window()->close();
        Ui::settle();
    }
}

// Each status reads at the callout size, 12 from its capsule's ends and 8
// from its top and bottom.
TEST_F(TaskDetailScreen, TheStatusChipsSitTheirWordsInTheirPadding)
{
    open();
    for (const char* status : { "status_todo", "status_in_progress", "status_done" }) {
        SCOPED_TRACE(status);
        const auto* chip = Ui::find<QAbstractButton>(*screen, status);
        const QFont callout = TextStyle::font(TextStyle::Size::Callout);
        EXPECT_EQ(chip->font().pointSizeF(), callout.pointSizeF());
        EXPECT_EQ(chip->height(), QFontMetrics(chip->font()).height() + 2 * 8);
        EXPECT_GE(chip->width(), QFontMetrics(chip->font()).horizontalAdvance(chip->text()) + 2 * 12);
    }
}

// The category and tag menus keep 12 round their lists and 10 more at the sides.
TEST_F(TaskDetailScreen, TheCategoryAndTagMenusKeepTheirMargins)
{
    open();
    for (const char* button : { "categoryMenuButton", "tagMenuButton" }) {
        SCOPED_TRACE(button);
        auto* section = Ui::find(*screen, button)->parentWidget();
        while (!section->findChild<Popover*>())
            section = section->parentWidget();
        Ui::click(*screen, button);
        auto* menu = section->findChild<Popover*>();
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->content()->contentsMargins(), QMargins(22, 12, 22, 12));
        menu->close();
        Ui::settle();
    }
}

// A linked category or tag with a long name keeps its chip inside its card: the name is cut at its
// end, whole on hover and for a screen reader, and the chip's remove button stays within reach.
TEST_F(TaskDetailScreen, ALongNamesChipStaysInsideItsCard)
{
    const QString name = QStringLiteral("Paperwork ").repeated(20).trimmed();
    auto* category = ui.context().create<LocalCategory>(
        QUuid::createUuid(), name, QStringLiteral("#007AFF"), std::nullopt);
    auto* tag
        = ui.context().create<LocalTag>(QUuid::createUuid(), name, std::nullopt, std::nullopt, std::nullopt);
    ui.context().create<LocalTaskCategory>(task->localId(), category->localId(), now());
    ui.context().create<LocalTaskTag>(task->localId(), tag->localId(), now());
    ASSERT_TRUE(ui.context().save().ok());
    open();
    const QList<QWidget*> chips = screen->findChildren<QWidget*>(QStringLiteral("chip_") + name);
    ASSERT_EQ(chips.size(), 2) << "a category's chip and a tag's";
    for (const QWidget* chip : chips) {
        const QWidget* row = chip->parentWidget();
        EXPECT_LE(chip->geometry().right(), row->rect().right()) << "the chip runs past its card";
        const auto* label = Ui::find<QLabel>(*chip, "chipName");
        EXPECT_TRUE(label->text().endsWith(u'…')) << label->text().toStdString();
        EXPECT_EQ(label->toolTip(), name);
        EXPECT_EQ(label->accessibleName(), name);
        const QWidget* remove = Ui::find(*chip, QStringLiteral("removeChip_") + name);
        const int removeRight = remove->mapTo(screen.get(), QPoint(remove->width(), 0)).x();
        EXPECT_LE(removeRight, screen->width()) << "the remove button is past the window's edge";
    }
}

// A long category or tag name is cut at its end in both lists of its menu, with the whole name on
// hover and for a screen reader, and the menu keeps the width it has for any long name: the row's
// colours and trash stay inside it.
TEST_F(TaskDetailScreen, ALongNameIsCutInItsMenuWhichKeepsItsWidth)
{
    auto* category = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QString(), QStringLiteral("#007AFF"), std::nullopt);
    auto* tag = ui.context().create<LocalTag>(
        QUuid::createUuid(), QString(), std::nullopt, std::nullopt, std::nullopt);
    ui.context().create<LocalTaskCategory>(task->localId(), category->localId(), now());
    ui.context().create<LocalTaskTag>(task->localId(), tag->localId(), now());
    const auto named = [](int length) {
        QString name = QStringLiteral("Paperwork ").repeated(length / 10 + 1).left(length);
        name.back() = u's';
        return name;
    };
    for (const char* button : { "categoryMenuButton", "tagMenuButton" }) {
        SCOPED_TRACE(button);
        QList<int> widths;
        for (const int length : { 100, 200 }) {
            SCOPED_TRACE(length);
            const QString name = named(length);
            category->setName(name);
            tag->setName(name);
            ASSERT_TRUE(ui.context().save().ok());
            open();
            auto* section = Ui::find(*screen, button)->parentWidget();
            while (!section->findChild<Popover*>())
                section = section->parentWidget();
            Ui::click(*screen, button);
            auto* popover = section->findChild<Popover*>();
            ASSERT_TRUE(Ui::waitUntil([&] { return popover->isVisible(); }));
            Ui::settle();
            widths.append(popover->width());
            int rows = 0;
            for (const QLabel* label : popover->findChildren<QLabel*>()) {
                if (label->accessibleName() != name && label->text() != name)
                    continue;
                ++rows;
                EXPECT_LT(label->text().size(), name.size());
                EXPECT_TRUE(label->text().endsWith(u'…')) << label->text().toStdString();
                EXPECT_TRUE(name.startsWith(label->text().chopped(1)));
                EXPECT_EQ(label->toolTip(), name);
                EXPECT_EQ(label->accessibleName(), name);
                // The row's last part, its trash, stands inside the menu.
                const QWidget* row = label->parentWidget();
                const QRect shown(row->mapTo(popover, QPoint()), row->size());
                EXPECT_TRUE(popover->rect().contains(shown)) << "the row runs past the menu's edge";
            }
            EXPECT_EQ(rows, 2) << "the name's row in the linked list and in the list of every entry";
            popover->close();
            Ui::settle();
        }
        EXPECT_EQ(widths[0], widths[1]);
    }
}

// A category's or tag's chip keeps its words 8 from its sides and 4 from its top and
// bottom, its remove symbol 8 from its end; the row stands the chips 2 from its top and bottom.
TEST_F(TaskDetailScreen, TheChipsKeepTheirWordsInTheirRoom)
{
    open();
    for (const char* name : { "chip_Home", "chip_paperwork", "chip_landlord" }) {
        SCOPED_TRACE(name);
        const QWidget* chip = Ui::find(*screen, name);
        EXPECT_EQ(chip->layout()->contentsMargins(), QMargins(8, 4, 8, 4));
        EXPECT_EQ(chip->parentWidget()->layout()->contentsMargins(), QMargins(0, 2, 0, 2));
        const QString remove = QStringLiteral("removeChip_") + QString::fromLatin1(name).mid(5);
        const QWidget* button = Ui::find(*screen, remove);
        EXPECT_GE(chip->width() - button->geometry().right() - 1 + (button->width() - 12) / 2, 8)
            << "the remove symbol stands 8 from the chip's end";
    }
}

// The people found for an invitation stand 12 from the popover's edges, 8 apart, in 260.
TEST_F(TaskDetailScreen, ThePeopleFoundStandTwelveFromThePopoversEdges)
{
    open();
    Ui::click(*screen, "inviteSearchButton");
    auto* popover = Ui::find<Popover>(*screen, "People found");
    ASSERT_TRUE(Ui::waitUntil([&] { return popover->isVisible(); }));
    EXPECT_GE(popover->minimumHeight(), 100);
    expectPeopleFoundRoom(*popover, QMargins(12, 12, 12, 12));
}

// The new category's colours stand in the menus' room: 12 round them and 10 more at
// the sides, 12 between the swatches and Clear, 4 more under Clear, at least 240 wide.
TEST_F(TaskDetailScreen, TheCategoryColoursKeepTheMenusRoom)
{
    open();
    expectCategoryColoursRoom(*screen, QMargins(22, 12, 22, 16));
}

// The steps' order menu is a 32-point round plate, set 12 from the progress
// that leads its row, as the count is from the bar; the new step's date
// chip reads at the smallest caption size with 8 above and below.
TEST_F(TaskDetailScreen, TheStepOrderMenuAndNewStepDateKeepTheirRoom)
{
    open();
    QWidget* sort = Ui::find(*screen, "stepSort");
    EXPECT_EQ(sort->size(), QSize(32, 32));
    const QImage face = sort->grab().toImage();
    const qreal ratio = face.devicePixelRatio();
    const auto at = [&](int x, int y) { return face.pixelColor(QPoint(int(x * ratio), int(y * ratio))); };
    EXPECT_NE(at(16, 3), at(1, 1)) << "the plate fills the circle and leaves the corners clear";
    const QWidget* bar = Ui::find(*screen, "stepsProgress");
    const QWidget* count = Ui::find(*screen, "stepsProgressText");
    EXPECT_EQ(count->geometry().left() - bar->geometry().right() - 1, 12);
    const auto* dateChip = Ui::find<QWidget>(*screen, "newStepDate");
    EXPECT_EQ(dateChip->font().pointSizeF(), TextStyle::font(TextStyle::Size::Caption2).pointSizeF());
    EXPECT_EQ(dateChip->sizeHint().height(), std::max(dateChip->fontMetrics().height(), 14) + 2 * 8)
        << "the new step's date chip keeps 8 above and below its day";
    // And 10 at its sides: 2 less on each than a chip of the program's side room.
    const auto* chip = Ui::find<MenuChip>(*screen, "newStepDate");
    MenuChip programs(QStringLiteral("programsChip"));
    programs.setFont(chip->font());
    programs.setIcon(chip->icon());
    programs.setIconSize(chip->iconSize());
    programs.setText(chip->text());
    programs.setLook({ 8, 0.06, true });
    EXPECT_EQ(dateChip->sizeHint().width(), programs.sizeHint().width() - 4);
}

// The title sheet's Cancel is a capsule of gray at 20 % over the sheet (in the
// program's own style, which the screen's environment installs).
TEST_F(TaskDetailScreen, TheTitleSheetsCancelIsAGrayCapsule)
{
    TitleEditorSheet sheet({ QStringLiteral("Edit Task Title"), QStringLiteral("Task Title"), true, 16 },
        QStringLiteral("Rent"), [](const QString&) { return true; });
    Ui::show(sheet);
    Ui::settle();
    auto* cancel = Ui::find<QWidget>(sheet, "titleCancel");
    const QImage face = cancel->grab().toImage();
    const qreal ratio = face.devicePixelRatio();
    const QColor patch = face.pixelColor(QPoint(cancel->height() / 2, 4) * ratio);
    const QColor page = sheet.palette().color(QPalette::Window);
    const QColor gray = SectionLook::named(QStringLiteral("gray"));
    EXPECT_NEAR(patch.redF(), 0.8 * page.redF() + 0.2 * gray.redF(), 0.02);
    EXPECT_NEAR(patch.greenF(), 0.8 * page.greenF() + 0.2 * gray.greenF(), 0.02);
    EXPECT_NEAR(patch.blueF(), 0.8 * page.blueF() + 0.2 * gray.blueF(), 0.02);
}

// The task's description box is clear at rest and darkens with the focus even
// with the in-focus effects off; with them on a halo joins it.
TEST_F(TaskDetailScreen, TheDescriptionBoxIsClearUntilFocused)
{
    expectDescriptionClearUntilFocused(ui, [this]() -> DetailScreenHost& { return open(); });
}

// The target duration's unit and period read at the third title size, 12
// above and below their words.
TEST_F(TaskDetailScreen, TheDurationMenusAreRoomyPills)
{
    open();
    for (const char* menu : { "durationUnit", "durationPer" }) {
        SCOPED_TRACE(menu);
        const QWidget* chip = Ui::find(*screen, menu);
        EXPECT_EQ(chip->font().pointSizeF(), TextStyle::font(TextStyle::Size::Title3).pointSizeF());
        EXPECT_EQ(chip->sizeHint().height(), chip->fontMetrics().height() + 2 * 12);
    }
}

// The target's amount box: 5 before, 16 after and 8 above and below its
// amount, which ends a column of 32 with 8 to spare; its plus and minus are
// 14-point symbols in frames of 14, 2 apart.
TEST_F(TaskDetailScreen, TheDurationAmountBoxKeepsItsRoom)
{
    open();
    auto* box = Ui::find<QWidget>(*screen, "durationStepper");
    ASSERT_TRUE(box->isVisible()) << "the fixture's task has a target";
    EXPECT_EQ(box->layout()->contentsMargins(), QMargins(5, 8, 16, 8));
    auto* amount = Ui::find<QLineEdit>(*screen, "durationValue");
    EXPECT_EQ(amount->width(), 32 + 8);
    EXPECT_EQ(amount->textMargins().right(), 8);
    EXPECT_TRUE(amount->alignment() & Qt::AlignRight);
    EXPECT_EQ(amount->font().pointSizeF(), TextStyle::font(TextStyle::Size::Subheadline).pointSizeF());
    EXPECT_EQ(amount->palette().color(QPalette::Base).alpha(), 0) << "the amount stands on the box's wash";
    for (const char* name : { "durationPlus", "durationMinus" }) {
        SCOPED_TRACE(name);
        auto* step = Ui::find<QToolButton>(*screen, name);
        EXPECT_EQ(step->size(), QSize(14, 14));
        EXPECT_EQ(step->iconSize(), QSize(14, 14));
    }
    auto* buttons = Ui::find(*screen, "durationPlus")->parentWidget()->layout()->itemAt(1)->layout();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->spacing(), 2);
}

// The task's amount is a value the plus and the minus change; typing into it changes nothing.
TEST_F(TaskDetailScreen, TheTargetAmountIsSteppedNotTyped)
{
    open();
    auto* amount = Ui::find<QLineEdit>(*screen, "durationValue");
    EXPECT_EQ(amount->text(), "2");
    EXPECT_TRUE(amount->isReadOnly());
    Ui::typeInto(*screen, "durationValue", "45");
    Ui::pressKey(*screen, "durationValue", Qt::Key_Return);
    Ui::settle();
    EXPECT_EQ(amount->text(), "2");
    EXPECT_EQ(task->targetDurationValue(), 2);
    Ui::click(*screen, "durationPlus");
    EXPECT_EQ(amount->text(), "3");
    EXPECT_TRUE(Ui::waitUntil([&] { return task->targetDurationValue() == 3; }));
}

// The selected status glows in its own colour alone, strongest nearest the chip, under a 6-wide
// outline blurred 8; the level slider keeps its touch of the accent.
TEST_F(TaskDetailScreen, TheSelectedStatusGlowsInItsOwnColourAlone)
{
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    open();
    const auto* glow = Ui::find<StatusSelectionGlow>(*screen, "statusSelectionGlow");
    ASSERT_NE(glow->target(), nullptr);
    const QColor colour = glow->color();
    const QList<GlowPainter::Layer> layers = GlowPainter::statusLayers(colour, glow->recipe());
    ASSERT_EQ(layers.size(), 5);
    const QList<std::tuple<QColor, qreal, qreal, qreal>> expected { { colour, 0.65, 16, 0 },
        { colour, 0.3, 32, 0 }, { Qt::white, 0.35, 10, 0 }, { colour, 0.15, 18, 0 }, { colour, 0.6, 8, 6 } };
    for (int i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layers[i].color, std::get<0>(expected[i]));
        EXPECT_DOUBLE_EQ(layers[i].opacity, std::get<1>(expected[i]));
        EXPECT_DOUBLE_EQ(layers[i].radius, std::get<2>(expected[i]));
        EXPECT_DOUBLE_EQ(layers[i].strokeWidth, std::get<3>(expected[i]));
    }
    EXPECT_EQ(Ui::find<PrioritySliderView>(*screen, "prioritySlider")->glow().recipe,
        GlowPainter::Recipe::Accented);
}

// The time of day's chip is framed as the date chips are: 12 above and below its words.
TEST_F(TaskDetailScreen, TheTimeOfDayChipIsARoomyPill)
{
    open();
    const auto* chip = Ui::find<MenuChip>(*screen, "timeOfDayButton");
    EXPECT_EQ(chip->font().pointSizeF(), TextStyle::font(TextStyle::Size::Subheadline).pointSizeF());
    EXPECT_EQ(chip->sizeHint().height(), chip->fontMetrics().height() + 24);
    MenuChip framed(QStringLiteral("framedChip"));
    framed.setFont(chip->font());
    framed.setText(chip->text());
    framed.setLook(MenuChip::roomyPill());
    EXPECT_EQ(chip->sizeHint(), framed.sizeHint());
}

// An app's window layout chip stands 12 above and below its words.
TEST_F(TaskDetailScreen, TheWindowLayoutChipIsARoomyPill)
{
    open();
    const QWidget* chip = Ui::find(*screen, "layoutButton");
    EXPECT_EQ(chip->sizeHint().height(), chip->fontMetrics().height() + 24);
}

// The apps card stands its header, dividers, rows and add button 8 apart, as the shortcut card beside it.
TEST_F(TaskDetailScreen, TheAppsCardStandsItsPartsEightApart)
{
    open();
    const QWidget* apps = Ui::find(*screen, "appsSection");
    EXPECT_EQ(apps->layout()->spacing(), 8);
    EXPECT_EQ(Ui::find(*screen, "shortcutsSection")->layout()->spacing(), 8);
}

TEST_F(TaskDetailScreen, OpenAppsShowsForATargetOfDaysAndLongerOnly)
{
    open();
    EXPECT_FALSE(Ui::find(*screen, "openApps")->isVisible()) << "a target of hours is timed";
    screen.reset();
    task->setTargetDurationUnit(QStringLiteral("days"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_TRUE(Ui::find(*screen, "openApps")->isVisible());
    EXPECT_EQ(Ui::find(*screen, "openApps")->toolTip(), "Open all apps for this goal")
        << "the goal screen's words";
    ui.defaults().set(QStringLiteral("profile.showTaskApps"), false);
    Ui::settle();
    EXPECT_FALSE(Ui::find(*screen, "openApps")->isVisible());
}

// A shared task's apps come from someone else: each runs only once the user allowed it.
TEST_F(TaskDetailScreen, OpenAppsOfASharedTaskAsksFirstAndOnce)
{
    task->setTargetDurationUnit(QStringLiteral("days"));
    task->setIsShared(true);
    task->setPartnerRole(QStringLiteral("editor"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    ui.prompter.answerConfirm(false);
    Ui::click(*screen, "openApps");
    ASSERT_TRUE(Ui::waitUntil([&] { return ui.prompter.allAnswersUsed(); }));
    Ui::settle();
    EXPECT_TRUE(ui.appLauncher.launched.isEmpty()) << "declined";
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { QStringLiteral("Run “Documents”?") });

    ui.prompter.answerConfirm(true);
    Ui::click(*screen, "openApps");
    ASSERT_TRUE(Ui::waitUntil([&] { return ui.appLauncher.launched.size() == 1; }));
    Ui::click(*screen, "openApps");
    ASSERT_TRUE(Ui::waitUntil([&] { return ui.appLauncher.launched.size() == 2; }));
    EXPECT_EQ(ui.prompter.askedTitles().size(), 2) << "allowed once, for good";
}

TEST_F(TaskDetailScreen, ASectionSwitchedOffLeavesAndComesBack)
{
    open();
    ui.defaults().set(QStringLiteral("profile.showTaskSteps"), false);
    Ui::settle();
    EXPECT_FALSE(Ui::find(*screen, "stepsSection")->isVisible());
    ui.defaults().set(QStringLiteral("profile.showTaskSteps"), true);
    Ui::settle();
    EXPECT_TRUE(Ui::find(*screen, "stepsSection")->isVisible());
}

} // namespace
