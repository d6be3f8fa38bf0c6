#include "Support/NoSpecialDays.h"
#include "Support/SampleData.h"
#include "Support/StoreFile.h"
#include "Support/UiTest.h"
#include "Sync/SyncTestSupport.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/SpecialDays.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/CreationButton.h"
#include "Veyrune/MainWindow/CreationMenuEntry.h"
#include "Veyrune/MainWindow/CreationMenuPanel.h"
#include "Veyrune/MainWindow/DetailColumn.h"
#include "Veyrune/MainWindow/ScheduleOverlay.h"
#include "Veyrune/MainWindow/Sheets/CreationSheet.h"
#include "Veyrune/MainWindow/State/ItemListModel.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/TextLimits.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/PersistentModel.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/DateTimeMenuField.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTest>
#include <QTimeEdit>

#include <functional>

// The main window's shell driven like a user: the creation button and its
// sheets, the sidebar's kinds and list, the detail column, the cover of the
// first sync, the confirmation before deleting.
namespace {

class ContentViewTest : public UiTest
{
protected:
    ContentView& view()
    {
        if (!m_view) {
            m_view = std::make_unique<ContentView>(
                ui.env(), days, QList<InvitationSource> {}, ContentView::Parts {}, [this] { ++signOuts; });
            m_view->resize(1100, 700);
            Ui::show(*m_view);
        }
        return *m_view;
    }
    MainWindowState& state() { return view().state(); }

    QString shownTitle()
    {
        QWidget* screen = view().detailColumn().screenWidget();
        if (!screen || screen->objectName() != u"itemOverview")
            return {};
        return Ui::find<QLabel>(*screen, "itemTitle")->text();
    }

    template <typename Item>
    QList<Item*> stored()
    {
        return ui.context().fetch<Item>().value();
    }

    NoSpecialDays days;
    int signOuts = 0;

private:
    std::unique_ptr<ContentView> m_view;
};

} // namespace

TEST_F(ContentViewTest, TheCreationButtonOpensASheetThatCreatesAndShowsTheItem)
{
    auto* button = Ui::find<CreationButton>(view(), "creationButton");
    ASSERT_TRUE(button->isVisible());
    Ui::click(*button, button->rect().center());
    CreationMenuPanel* menu = button->menu();
    ASSERT_TRUE(menu);
    QStringList entries;
    QStringList leading;
    for (CreationMenuEntry* entry : menu->entries()) {
        entries.append(entry->text());
        if (entry->atLeadingEdge())
            leading.append(entry->text());
    }
    EXPECT_EQ(
        entries, (QStringList { "Goal", "Task", "Habit", "Event", "Appointment", "Reminder", "Odyssey" }));
    EXPECT_EQ(leading, QStringList { "Odyssey" }) << "only the odyssey's mark starts at the leading edge";
    EXPECT_EQ(menu->width(), CreationMenuPanel::Width);
    EXPECT_EQ(menu->mapToGlobal(menu->rect().bottomRight()).y() + 1, button->mapToGlobal(QPoint()).y())
        << "the menu stands on the button";
    EXPECT_EQ(menu->mapToGlobal(menu->rect().bottomRight()).x(),
        button->mapToGlobal(button->rect().bottomRight()).x())
        << "and ends where it ends";
    EXPECT_TRUE(Ui::waitUntil([&] { return qFuzzyCompare(button->turn(), 90.0); }))
        << "the symbol settles a quarter turn round";

    Ui::click(*menu, "createEvent");
    Ui::settle();
    EXPECT_FALSE(state().creation().isMenuOpen());
    EXPECT_FALSE(button->menu() && button->menu()->isVisible());
    EXPECT_TRUE(Ui::waitUntil([&] { return qFuzzyIsNull(button->turn()); }));
    CreationSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowTitle(), "New Event");
    auto* create = Ui::find<QAbstractButton>(*sheet, "createButton");
    EXPECT_FALSE(create->isEnabled());
    Ui::typeInto(*sheet, "newTitle", QStringLiteral("  Summer party "));
    ASSERT_TRUE(create->isEnabled());
    // Typed a minute after the sheet opened: the event starts when the sheet did.
    Clock::setNow(now().addSecs(60));
    Ui::click(*sheet, "createButton");
    Ui::settle();

    ASSERT_EQ(stored<LocalEvent>().size(), 1);
    EXPECT_EQ(stored<LocalEvent>()[0]->title(), "Summer party");
    EXPECT_EQ(stored<LocalEvent>()[0]->startDate(), now());
    EXPECT_EQ(stored<LocalEvent>()[0]->targetDate(), now().addSecs(3600)) << "an hour, as an appointment";
    EXPECT_TRUE(stored<LocalEvent>()[0]->pending());
    EXPECT_FALSE(view().sheet());
    EXPECT_EQ(shownTitle(), "Summer party");
}

// Every kind's sheet is the one frame with its own texts. Return in the
// title, with Ctrl or without, creates in none: each creates from its button
// (Tab to it, Space), and the item is stored pending and shown.
TEST_F(ContentViewTest, EachKindsSheetCreatesItsItemFromTheKeyboard)
{
    struct Case
    {
        ItemKind kind;
        const char* heading;
        const char* placeholder;
        const char* createLabel;
    };
    const Case cases[] {
        { ItemKind::goal, "New Goal", "Goal title", "Create Goal" },
        { ItemKind::task, "New Task", "Task title", "Create Task" },
        { ItemKind::habit, "New Habit", "Habit title", "Create Habit" },
        { ItemKind::event, "New Event", "Event title", "Create Event" },
        { ItemKind::appointment, "New Appointment", "Appointment title", "Create Appointment" },
        { ItemKind::reminder, "New Reminder", "Reminder title", "Create Reminder" },
        { ItemKind::odyssey, "New Odyssey", "Odyssey title", "Create Odyssey" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        state().creation().presentSheet(c.kind);
        CreationSheet* sheet = view().sheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(Ui::find<QLabel>(*sheet, "sheetHeading")->text(), c.heading);
        EXPECT_EQ(Ui::find<QLineEdit>(*sheet, "newTitle")->placeholderText(), c.placeholder);
        auto* create = Ui::find<QAbstractButton>(*sheet, "createButton");
        EXPECT_EQ(create->text(), c.createLabel);
        const QString title
            = QString::fromLatin1(c.createLabel).mid(7) + QStringLiteral(" from the keyboard");
        Ui::typeInto(*sheet, "newTitle", title);
        for (const Qt::KeyboardModifier modifier : { Qt::NoModifier, Qt::ControlModifier }) {
            Ui::pressKey(*sheet, "newTitle", Qt::Key_Return, modifier);
            Ui::settle();
            ASSERT_EQ(view().sheet(), sheet) << "Return creates nothing";
        }
        create->setFocus();
        const LogCapture log;
        Ui::pressKey(*sheet, "createButton", Qt::Key_Space);
        Ui::settle();
        EXPECT_TRUE(log.contains(QStringLiteral("SYNC CALLED"))) << "every new item starts a sync";
        EXPECT_FALSE(view().sheet());
        EXPECT_TRUE(state().selection(c.kind));
        EXPECT_EQ(shownTitle(), title) << "the new item is shown, whatever was shown before";
    }
    ASSERT_EQ(stored<LocalReminder>().size(), 1);
    EXPECT_EQ(stored<LocalReminder>()[0]->localId(), state().selection(ItemKind::reminder));
    EXPECT_TRUE(stored<LocalOdyssey>().value(0) && stored<LocalOdyssey>()[0]->pending());
}

// The description box's least height is the box's own, its padding inside it.
TEST_F(ContentViewTest, TheDescriptionBoxIsItsKindsLeastHeightPaddingIncluded)
{
    const std::pair<ItemKind, int> cases[] { { ItemKind::event, 100 }, { ItemKind::goal, 80 },
        { ItemKind::habit, 60 } };
    for (const auto& [kind, least] : cases) {
        SCOPED_TRACE(least);
        state().creation().presentSheet(kind);
        CreationSheet* sheet = view().sheet();
        ASSERT_TRUE(sheet);
        const QWidget* box = Ui::find<QWidget>(*sheet, "newDesc")->parentWidget();
        EXPECT_EQ(box->minimumSizeHint().height(), least);
        Ui::click(*sheet, "cancelButton");
        Ui::settle();
    }
}

// A title and a description pasted longer than the server keeps are cut
// where they go in, each field says how much was left out, and the task is
// stored within the limits, so its push can never be refused for them.
TEST_F(ContentViewTest, APastedTextLongerThanTheServerKeepsIsCutAndSaidSo)
{
    state().creation().presentSheet(ItemKind::task);
    CreationSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    QString description;
    while (description.size() < TextLimits::text + 1)
        description += QStringLiteral("Pack the tent, the stove and the maps.\n");
    description.truncate(TextLimits::text + 1);
    const struct
    {
        const char* field;
        QString pasted;
    } pastes[] = { { "newTitle", QString(TextLimits::title + 1, u'a') }, { "newDesc", description } };
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.field);
        QWidget* field = Ui::findWidget(*sheet, QString::fromLatin1(paste.field));
        QGuiApplication::clipboard()->setText(paste.pasted);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        auto* note = Ui::find<QLabel>(*sheet, QString::fromLatin1(paste.field) + QStringLiteral("LimitNote"));
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(),
            TextCap::noteText(1,
                TextLimits::ofColumn(QLatin1StringView(
                    std::string_view(paste.field) == "newTitle" ? "title" : "description"))));
    }
    Ui::click(*sheet, "createButton");
    Ui::settle();
    ASSERT_EQ(stored<LocalTask>().size(), 1);
    EXPECT_EQ(stored<LocalTask>()[0]->title(), QString(TextLimits::title, u'a'));
    EXPECT_EQ(stored<LocalTask>()[0]->desc(), description.left(TextLimits::text));
}

// A title of blanks keeps every sheet's create button off, the odyssey's too.
TEST_F(ContentViewTest, ABlankTitleKeepsEverySheetFromCreating)
{
    for (ItemKind kind : { ItemKind::goal, ItemKind::event, ItemKind::odyssey, ItemKind::reminder }) {
        state().creation().presentSheet(kind);
        CreationSheet* sheet = view().sheet();
        ASSERT_TRUE(sheet);
        Ui::typeInto(*sheet, "newTitle", QStringLiteral(" \t "));
        EXPECT_FALSE(Ui::find<QAbstractButton>(*sheet, "createButton")->isEnabled());
        // Nor does the sheet create when asked by other means than its button.
        sheet->accept();
        Ui::settle();
        ASSERT_TRUE(view().sheet());
        Ui::pressKey(*sheet, "newTitle", Qt::Key_Escape);
        Ui::settle();
        state().creation().entry().title.clear();
    }
    EXPECT_TRUE(stored<LocalOdyssey>().isEmpty());
    EXPECT_TRUE(stored<LocalGoal>().isEmpty());
}

// The reminder sheet's rule is edited with the detail screens' repeat editor
// and stored with the reminder.
TEST_F(ContentViewTest, ARepeatingReminderIsStoredWithItsRule)
{
    state().creation().presentSheet(ItemKind::reminder);
    CreationSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "newTitle", QStringLiteral("Water the plants"));
    QWidget* rule = Ui::find<QWidget>(*sheet, "newReminderRule");
    EXPECT_FALSE(rule->isVisible());
    Ui::pressKey(*sheet, "newReminderRepeats", Qt::Key_Space);
    ASSERT_TRUE(rule->isVisible());
    // The form scrolls; the user brings each control into view before clicking it.
    auto* form = Ui::find<QScrollArea>(*sheet, "sheetForm");
    for (const char* name : { "frequencyWeekly", "weekday1", "weekday4" }) {
        QWidget* control = Ui::find<QWidget>(*rule, name);
        form->ensureWidgetVisible(control);
        Ui::click(*rule, QString::fromLatin1(name));
    }
    Ui::click(*sheet, "createButton");
    Ui::settle();

    const QList<LocalReminder*> reminders = stored<LocalReminder>();
    ASSERT_EQ(reminders.size(), 1);
    EXPECT_TRUE(reminders[0]->repeatsEnabled());
    EXPECT_EQ(reminders[0]->repeatsPer(), QStringLiteral("weekly"));
    EXPECT_EQ(reminders[0]->repeatsCount(), 1);
    EXPECT_EQ(reminders[0]->repeatsWeekdays(), QStringLiteral("1,4"));
    EXPECT_TRUE(reminders[0]->pending());
}

// A reminder whose date nobody picked is due when its sheet opened, not
// when the window was made; one the user picked is kept.
TEST_F(ContentViewTest, TheReminderDateIsTheMomentTheSheetOpensUntilPicked)
{
    view();
    Clock::setNow(now().addSecs(2 * 3600));
    state().creation().presentSheet(ItemKind::reminder);
    CreationSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    auto* date = Ui::find<DateTimeMenuField>(*sheet, "newReminderDate");
    EXPECT_EQ(date->date(), now().addSecs(2 * 3600));
    Ui::click(*sheet, "newReminderDate");
    ASSERT_TRUE(date->popup());
    Ui::click(*date->popup(), "dateTomorrow");
    EXPECT_TRUE(date->popup()) << "a quick pick leaves the popup open";
    EXPECT_EQ(date->date(), QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
    Ui::pressKey(*date->popup(), "dateCalendar", Qt::Key_Escape);
    Ui::pressKey(*sheet, "newTitle", Qt::Key_Escape);
    Ui::settle();
    Clock::setNow(now().addSecs(3 * 3600));
    state().creation().presentSheet(ItemKind::reminder);
    EXPECT_EQ(state().creation().entry().reminder.date, QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
}

// The end follows a start moved past it; an end picked before the start
// keeps "Create Appointment" off, with a line under "Ends".
TEST_F(ContentViewTest, AnAppointmentCannotEndBeforeItStarts)
{
    state().creation().presentSheet(ItemKind::appointment);
    CreationSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "newTitle", QStringLiteral("Dentist"));
    auto* starts = Ui::find<DateTimeMenuField>(*sheet, "newStartDate");
    auto* ends = Ui::find<DateTimeMenuField>(*sheet, "newEndDate");
    EXPECT_EQ(starts->date(), now());
    EXPECT_EQ(ends->date(), now().addSecs(3600));
    auto* create = Ui::find<QAbstractButton>(*sheet, "createButton");
    auto* endLine = Ui::find<QLabel>(*sheet, "endBeforeStart");
    EXPECT_TRUE(create->isEnabled());
    EXPECT_FALSE(endLine->isVisible());

    // "Today" on the end, while the start is 09:30 today: the end is midnight, before it.
    Ui::click(*sheet, "newEndDate");
    ASSERT_TRUE(ends->popup());
    Ui::click(*ends->popup(), "dateToday");
    EXPECT_EQ(ends->date(), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    EXPECT_FALSE(create->isEnabled());
    EXPECT_TRUE(endLine->isVisible());
    sheet->accept();
    Ui::settle();
    EXPECT_TRUE(view().sheet());
    EXPECT_TRUE(stored<LocalAppointment>().isEmpty());
    ends->setOpen(false);

    // "Tomorrow" on the start moves the end to an hour after it.
    Ui::click(*sheet, "newStartDate");
    ASSERT_TRUE(starts->popup());
    Ui::click(*starts->popup(), "dateTomorrow");
    EXPECT_EQ(ends->date(), QDateTime(QDate(2026, 3, 3), QTime(1, 0)));
    EXPECT_TRUE(create->isEnabled());
    EXPECT_FALSE(endLine->isVisible());
    starts->setOpen(false);
    Ui::click(*sheet, "createButton");
    Ui::settle();
    ASSERT_EQ(stored<LocalAppointment>().size(), 1);
    EXPECT_EQ(stored<LocalAppointment>()[0]->startDate(), QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
    EXPECT_EQ(stored<LocalAppointment>()[0]->targetDate(), QDateTime(QDate(2026, 3, 3), QTime(1, 0)));
}

// What the sheet shows is what is stored: an untouched "Starts" is the
// minute the sheet opened (it does not follow the clock), "Ends" an hour
// later, and an hour typed into the end's time field reads the same on the
// capsule. The next sheet starts afresh, its end an hour after its start.
TEST_F(ContentViewTest, AnAppointmentStoresTheDatesItsSheetShows)
{
    Clock::setNow(now().addSecs(17));
    state().creation().presentSheet(ItemKind::appointment);
    CreationSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    auto* starts = Ui::find<DateTimeMenuField>(*sheet, "newStartDate");
    auto* ends = Ui::find<DateTimeMenuField>(*sheet, "newEndDate");
    Clock::setNow(now().addSecs(80));
    Ui::settle();
    EXPECT_EQ(starts->date(), now());
    EXPECT_EQ(ends->date(), now().addSecs(3600));

    Ui::click(*sheet, "newEndDate");
    ASSERT_TRUE(ends->popup());
    auto* time = Ui::find<QTimeEdit>(*ends->popup(), "dateTime");
    time->setFocus(Qt::TabFocusReason);
    time->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(time, Qt::Key_Up);
    Ui::settle();
    EXPECT_EQ(time->time(), QTime(11, 30));
    EXPECT_EQ(ends->date(), now().addSecs(2 * 3600));
    time->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(time, QStringLiteral("12"));
    Ui::settle();
    EXPECT_EQ(time->text(), "12:30");
    EXPECT_EQ(ends->date(), now().addSecs(3 * 3600));
    ends->setOpen(false);

    Ui::typeInto(*sheet, "newTitle", QStringLiteral("Dentist"));
    Ui::click(*sheet, "createButton");
    Ui::settle();
    ASSERT_EQ(stored<LocalAppointment>().size(), 1);
    const LocalAppointment& made = *stored<LocalAppointment>()[0];
    EXPECT_EQ(made.startDate(), now());
    EXPECT_EQ(made.originalStartDate(), now());
    EXPECT_EQ(made.targetDate(), QDateTime(now().date(), QTime(12, 30), now().timeZone()));

    const QDateTime later = now().addSecs(4 * 3600);
    Clock::setNow(later);
    state().creation().presentSheet(ItemKind::appointment);
    sheet = view().sheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(Ui::find<DateTimeMenuField>(*sheet, "newStartDate")->date(), later);
    EXPECT_EQ(Ui::find<DateTimeMenuField>(*sheet, "newEndDate")->date(), later.addSecs(3600));
}

// A save the store refuses is rolled back; the sheet stays with the text and
// says so, and a retry after the store recovers makes one item.
TEST_F(ContentViewTest, AFailedSaveKeepsTheSheetOpenWithWhatWasTyped)
{
    const QString table = ModelContainer::tableName(LocalTask::entityDescription());
    StoreFile::execute(ui.container().path(),
        "CREATE TRIGGER refuse BEFORE INSERT ON \"" + table
            + "\" BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    state().creation().presentSheet(ItemKind::task);
    CreationSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "newTitle", QStringLiteral("Pay rent"));
    Ui::click(*sheet, "createButton");
    Ui::settle();
    ASSERT_EQ(view().sheet(), sheet);
    auto* failure = Ui::find<QLabel>(*sheet, "saveFailure");
    EXPECT_TRUE(failure->isVisible());
    EXPECT_FALSE(failure->text().isEmpty());
    EXPECT_EQ(Ui::find<QLineEdit>(*sheet, "newTitle")->text(), "Pay rent");
    EXPECT_FALSE(ui.context().hasChanges()) << "nothing half-made waits for a later save";

    StoreFile::execute(ui.container().path(), QStringLiteral("DROP TRIGGER refuse"));
    Ui::click(*sheet, "createButton");
    Ui::settle();
    EXPECT_FALSE(view().sheet());
    EXPECT_EQ(stored<LocalTask>().size(), 1);
}

// A second Ctrl+Return before the sheet has gone makes no second item.
TEST_F(ContentViewTest, OneSheetMakesOneItem)
{
    state().creation().presentSheet(ItemKind::event);
    CreationSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "newTitle", QStringLiteral("Picnic"));
    sheet->accept();
    sheet->accept();
    Ui::settle();
    EXPECT_EQ(stored<LocalEvent>().size(), 1);
}

// The goal and task sheets take a first thought: Return in the title
// creates nothing, with Ctrl neither.
TEST_F(ContentViewTest, TheGoalSheetKeepsReturnFromCreating)
{
    state().creation().presentSheet(ItemKind::goal);
    CreationSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "newTitle", QStringLiteral("Learn to sail"));
    for (const Qt::KeyboardModifier modifier : { Qt::NoModifier, Qt::ControlModifier }) {
        Ui::pressKey(*sheet, "newTitle", Qt::Key_Return, modifier);
        Ui::settle();
        ASSERT_TRUE(view().sheet());
    }
    EXPECT_TRUE(stored<LocalGoal>().isEmpty());
    Ui::click(*sheet, "createButton");
    Ui::settle();
    ASSERT_EQ(stored<LocalGoal>().size(), 1);
    EXPECT_EQ(stored<LocalGoal>()[0]->title(), "Learn to sail");
}

// Under the focus the plain sheets' fields take the theme's dark fill; the
// odyssey's and the reminder's keep a light tint of their own, brighter
// than at rest, with the theme's focus effect on or off.
TEST_F(ContentViewTest, TheCardSheetsFieldsKeepTheirOwnTintUnderTheFocus)
{
    struct Case
    {
        ItemKind kind;
        bool focusEffect;
        bool darkens;
    };
    const Case cases[] {
        { ItemKind::event, true, true },
        { ItemKind::event, false, false },
        { ItemKind::odyssey, true, false },
        { ItemKind::reminder, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ItemKinds::title(c.kind).toStdString() + (c.focusEffect ? " focus effect" : ""));
        ui.theme().setInFocusEnabled(c.focusEffect, ThemeManager::Write::PublishOnly);
        state().creation().presentSheet(c.kind);
        CreationSheet* sheet = view().sheet();
        ASSERT_TRUE(sheet);
        auto* title = Ui::find<QLineEdit>(*sheet, "newTitle");
        auto* pill = qobject_cast<FocusPill*>(title->parentWidget());
        ASSERT_TRUE(pill);
        Ui::find<QWidget>(*sheet, "newDesc")->setFocus(Qt::TabFocusReason);
        Ui::settle();
        const QImage resting = Ui::render(*pill);
        title->setFocus(Qt::TabFocusReason);
        Ui::settle();
        EXPECT_EQ(pill->isFocusFilled(), c.darkens);
        if (!c.darkens) {
            EXPECT_NE(Ui::render(*pill), resting) << "the focus shows on the field";
        }
        Ui::pressKey(*sheet, "newTitle", Qt::Key_Escape);
        Ui::settle();
        ASSERT_FALSE(view().sheet());
    }
}

// A plain sheet's field is clear until the focus comes (a card sheet's keeps
// its tint), and its fill eases to the focused look and back instead of switching.
TEST_F(ContentViewTest, ASheetsFieldIsClearAtRestAndItsFillEasesInAndOut)
{
    struct Case
    {
        ItemKind kind;
        bool clearAtRest;
    };
    const Case cases[] { { ItemKind::event, true }, { ItemKind::habit, true }, { ItemKind::odyssey, false } };
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    for (const Case& c : cases) {
        SCOPED_TRACE(ItemKinds::title(c.kind).toStdString());
        state().creation().presentSheet(c.kind);
        CreationSheet* sheet = view().sheet();
        ASSERT_TRUE(sheet);
        auto* title = Ui::find<QLineEdit>(*sheet, "newTitle");
        auto* pill = qobject_cast<FocusPill*>(title->parentWidget());
        ASSERT_TRUE(pill);
        Ui::find<QWidget>(*sheet, "newDesc")->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Ui::waitUntil([&] { return qFuzzyIsNull(pill->fillShare()); }));
        // Inside the capsule's left end, where no words are, beside the sheet just left of it.
        const QImage shot = sheet->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QPoint inside = pill->mapTo(sheet, QPoint(6, pill->height() / 2));
        const QPoint beside = pill->mapTo(sheet, QPoint(-3, pill->height() / 2));
        EXPECT_EQ(shot.pixelColor(inside * ratio) == shot.pixelColor(beside * ratio), c.clearAtRest);

        title->setFocus(Qt::TabFocusReason);
        EXPECT_LT(pill->fillShare(), 1) << "the fill sets out from where it stood";
        EXPECT_TRUE(Ui::waitUntil([&] { return qFuzzyCompare(pill->fillShare(), 1.0); }));
        Ui::find<QWidget>(*sheet, "newDesc")->setFocus(Qt::TabFocusReason);
        EXPECT_GT(pill->fillShare(), 0);
        EXPECT_TRUE(Ui::waitUntil([&] { return qFuzzyIsNull(pill->fillShare()); }));
        Ui::pressKey(*sheet, "newTitle", Qt::Key_Escape);
        Ui::settle();
        ASSERT_FALSE(view().sheet());
    }
}

// Create is blue on every sheet, not the desktop's accent, in either scheme.
TEST_F(ContentViewTest, EverySheetsCreateIsBlueWhateverTheDesktopsAccent)
{
    const struct Restore
    {
        QPalette palette;
        ~Restore() { QApplication::setPalette(palette); }
    } before { QApplication::palette() };
    for (const bool dark : { false, true }) {
        QPalette desktop = before.palette;
        desktop.setColor(QPalette::Window, dark ? QColor(0x20, 0x20, 0x20) : QColor(0xf0, 0xf0, 0xf0));
        desktop.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
        desktop.setColor(QPalette::Highlight, QColor(0x2e, 0xa0, 0x43));
        QApplication::setPalette(desktop);
        for (const ItemKind kind :
            { ItemKind::goal, ItemKind::habit, ItemKind::event, ItemKind::odyssey, ItemKind::reminder }) {
            SCOPED_TRACE(ItemKinds::title(kind).toStdString() + (dark ? " dark" : " light"));
            state().creation().presentSheet(kind);
            CreationSheet* sheet = view().sheet();
            ASSERT_TRUE(sheet);
            const QColor fill
                = Ui::find<FocusAwareButton>(*sheet, "createButton")->buttonStyle().unfocusedBackground;
            EXPECT_NEAR(fill.hsvHue(), 211, 6);
            EXPECT_GE(ReadableColor::contrast(fill, Qt::white), 4.5);
            Ui::click(*sheet, "cancelButton");
            Ui::settle();
            ASSERT_FALSE(view().sheet());
        }
    }
}

TEST_F(ContentViewTest, EscapeClosesASheetAndItsTextWaitsForTheNextOne)
{
    state().creation().presentSheet(ItemKind::task);
    CreationSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "newTitle", QStringLiteral("Half typed"));
    Ui::pressKey(*sheet, "newTitle", Qt::Key_Escape);
    Ui::settle();
    EXPECT_FALSE(view().sheet());
    EXPECT_FALSE(state().creation().presentedSheet());
    EXPECT_TRUE(stored<LocalTask>().isEmpty());
    state().creation().presentSheet(ItemKind::goal);
    ASSERT_TRUE(view().sheet());
    EXPECT_EQ(Ui::find<QLineEdit>(*view().sheet(), "newTitle")->text(), "Half typed");
}

TEST_F(ContentViewTest, ChoosingAnItemInTheSidebarShowsItInTheDetailColumn)
{
    const SampleData::Items items = SampleData::fill(ui.context());
    auto* list = Ui::find<QListView>(view().sidebar(), "itemList");
    ItemListModel* model = static_cast<ItemListModel*>(list->model());
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int row = model->rowOf(ItemKind::task, items.tasks[0]->localId());
    ASSERT_GE(row, 0);
    Ui::click(*list->viewport(), list->visualRect(model->index(row)).center());
    EXPECT_EQ(state().selection(ItemKind::task), items.tasks[0]->localId());
    EXPECT_EQ(shownTitle(), items.tasks[0]->title());

    // The kind switcher narrows the list to one kind.
    auto* kinds = Ui::find<QComboBox>(view().sidebar(), "sidebarKind");
    kinds->setCurrentIndex(kinds->findText(QStringLiteral("Goals")));
    Q_EMIT kinds->activated(kinds->currentIndex());
    Ui::settle();
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::goals);
    EXPECT_LT(model->rowOf(ItemKind::task, items.tasks[0]->localId()), 0);
    EXPECT_GE(model->rowOf(ItemKind::goal, items.goals[0]->localId()), 0);
}

TEST_F(ContentViewTest, WithTheSidebarHiddenTheDetailColumnShowsTheList)
{
    SampleData::fill(ui.context());
    auto* split = Ui::find<QSplitter>(view(), "splitView");
    split->setSizes({ 0, 1100 });
    Q_EMIT split->splitterMoved(0, 1);
    EXPECT_EQ(state().columnVisibility(), MainWindowState::ColumnVisibility::detailOnly);
    EXPECT_EQ(view().detailColumn().shown().type, DetailScreen::Type::itemList);
    EXPECT_EQ(view().detailColumn().screenWidget()->objectName(), "itemList");
    EXPECT_EQ(view().detailColumn().minimumWidth(), 310);
}

// A goal marked done stays on its own screen, which only stops taking input;
// reopened, the same screen takes it again.
TEST_F(ContentViewTest, ACompletedGoalKeepsItsScreenWithItsInputOff)
{
    const SampleData::Items items = SampleData::fill(ui.context());
    LocalGoal* goal = items.goals[0];
    state().select(ItemKind::goal, goal->localId());
    Ui::settle();
    const QPointer<QWidget> screen = view().detailColumn().screenWidget();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isEnabled());
    for (const auto& [status, enabled] : { std::pair { "Done", false }, std::pair { "todo", true } }) {
        SCOPED_TRACE(status);
        goal->setStatus(QString::fromLatin1(status));
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
        ASSERT_TRUE(screen) << "the screen is not built anew";
        EXPECT_EQ(view().detailColumn().screenWidget(), screen.data());
        EXPECT_EQ(screen->isEnabled(), enabled);
    }
}

// Signed out, the participant's own settings never arrive: the column waits
// under a spinner, in the caption's size and the secondary colour.
TEST_F(ContentViewTest, ASharedGoalWithoutTheParticipantsSettingsShowsTheLoadingPlaceholder)
{
    auto* goal = ui.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Shared"), std::nullopt);
    goal->setIsShared(true);
    goal->setPartnerRole(QString());
    ASSERT_TRUE(ui.context().save().ok());
    state().select(ItemKind::goal, goal->localId());
    Ui::settle();
    QWidget* screen = view().detailColumn().screenWidget();
    ASSERT_EQ(screen->objectName(), "loadingSettings");
    EXPECT_TRUE(screen->isEnabled());
    auto* busy = qobject_cast<BusyRing*>(screen->findChild<QProgressBar*>());
    ASSERT_NE(busy, nullptr) << "a spinner, not a bar";
    EXPECT_EQ(busy->size(), QSize(BusyRing::RegularSide, BusyRing::RegularSide));
    EXPECT_EQ(busy->accessibleName(), "Loading your personal settings");
    EXPECT_EQ(busy->maximum(), 0) << "it runs without end";
    auto* caption = Ui::find<QLabel>(*screen, "loadingCaption");
    EXPECT_EQ(caption->text(), "Loading your personal settings...");
    EXPECT_EQ(caption->font().pointSizeF(), TextStyle::font(TextStyle::Size::Caption).pointSizeF());
    EXPECT_EQ(caption->palette().color(QPalette::WindowText),
        TextStyle::color(TextStyle::Color::Secondary, screen->palette()));
    EXPECT_GT(caption->y(), busy->y()) << "the words stand under the spinner";
}

TEST_F(ContentViewTest, TheFirstSyncCoversTheWindowUntilItCompletes)
{
    ScheduleOverlay& overlay = view().overlay();
    EXPECT_FALSE(overlay.isVisible());
    Q_EMIT ui.notifications().signedIn();
    ASSERT_TRUE(overlay.isVisible());
    EXPECT_EQ(overlay.geometry(), view().rect());
    EXPECT_EQ(overlay.countdown(), "Estimated time: 20 seconds");
    Q_EMIT ui.sync().isInitialSyncCompleteChanged(true);
    EXPECT_FALSE(overlay.isVisible());
}

TEST_F(ContentViewTest, DeletingAsksFirstAndKeepsTheItemWhenCancelled)
{
    const SampleData::Items items = SampleData::fill(ui.context());
    LocalTask* task = items.tasks[0];
    ui.prompter.answerConfirm(false);
    state().deletions().requestDelete(ItemKind::task, task->localId());
    Ui::settle();
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { "Delete task?" });
    EXPECT_FALSE(task->deletedAt());

    ui.prompter.answerConfirm(true);
    state().deletions().requestDelete(ItemKind::task, task->localId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return task->deletedAt().has_value(); }, 10'000));
    EXPECT_TRUE(ui.prompter.allAnswersUsed());
}

// Each question in its own words, "Cancel" first and the destructive answer
// after it; cancelling leaves the item as it was.
TEST_F(ContentViewTest, EachDeleteAndRestoreQuestionAsksInItsOwnWords)
{
    const SampleData::Items items = SampleData::fill(ui.context());
    items.goals[1]->setStatus(QStringLiteral("done"));
    ASSERT_TRUE(ui.context().save().ok());
    view();
    const QString cannotBeUndone = QStringLiteral("This cannot be undone.");
    const struct
    {
        std::function<void()> request;
        PersistentModel* item;
        QString title;
        QString message;
        QString confirm;
    } cases[] {
        { [&] { state().deletions().requestDelete(ItemKind::goal, items.goals[0]->localId()); },
            items.goals[0], QStringLiteral("Delete goal?"), cannotBeUndone, QStringLiteral("Delete") },
        { [&] { state().deletions().requestRestore(items.goals[1]->localId()); }, items.goals[1],
            QStringLiteral("Restore completed goal?"),
            QStringLiteral("Restoring a complete goal will cause the deletion of existing goals if they were "
                           "in a repetition series. This can't be undone. Are you sure you'd like to restore "
                           "this goal?"),
            QStringLiteral("Restore") },
        { [&] { state().deletions().requestDelete(ItemKind::task, items.tasks[0]->localId()); },
            items.tasks[0], QStringLiteral("Delete task?"), cannotBeUndone, QStringLiteral("Delete") },
        { [&] { state().deletions().requestDelete(ItemKind::habit, items.habits[0]->localId()); },
            items.habits[0], QStringLiteral("Delete habit?"), cannotBeUndone, QStringLiteral("Delete") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const QDateTime updated = c.item->valueForKey(u"updatedAt").toDateTime();
        ui.prompter.answerConfirm(false);
        c.request();
        Ui::settle();
        const Prompter::Question& asked = ui.prompter.askedQuestions().last();
        EXPECT_EQ(asked.title, c.title);
        EXPECT_EQ(asked.text, c.message);
        ASSERT_EQ(asked.buttons.size(), 2);
        EXPECT_EQ(asked.buttons[0].text, "Cancel");
        EXPECT_EQ(asked.buttons[0].role, Prompter::ButtonRole::Reject);
        EXPECT_EQ(asked.buttons[1].text, c.confirm);
        EXPECT_EQ(asked.buttons[1].role, Prompter::ButtonRole::Destructive);
        EXPECT_TRUE(c.item->valueForKey(u"deletedAt").isNull());
        EXPECT_EQ(c.item->valueForKey(u"updatedAt").toDateTime(), updated);
    }
}

// The window asks before an event or an odyssey goes; the odyssey's items stay, unlinked.
TEST_F(ContentViewTest, AnEventAndAnOdysseyAreDeletedAfterTheQuestion)
{
    auto* event = ui.context().create<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Picnic"), std::nullopt, std::nullopt, std::nullopt);
    auto* odyssey
        = ui.context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Coast"), std::nullopt);
    auto* linked = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Pack"), std::nullopt);
    linked->setOdysseyId(odyssey->localId());
    ASSERT_TRUE(ui.context().save().ok());
    view();
    ui.prompter.answerConfirm(true);
    ui.prompter.answerConfirm(true);
    state().deletions().requestDelete(ItemKind::event, event->localId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return event->deletedAt().has_value(); }, 10'000));
    state().deletions().requestDelete(ItemKind::odyssey, odyssey->localId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return odyssey->deletedAt().has_value(); }, 10'000));
    EXPECT_EQ(ui.prompter.askedTitles(), (QStringList { "Delete event?", "Delete odyssey?" }));
    EXPECT_FALSE(linked->odysseyId());
    EXPECT_FALSE(linked->deletedAt());
    EXPECT_TRUE(linked->pending());
}

// The keyboard reaches the kinds as it reaches a menu's: the first has the
// focus, the arrows walk them round, and Escape closes the menu unchosen.
TEST_F(ContentViewTest, TheCreationMenuIsWalkedAndClosedFromTheKeyboard)
{
    auto* button = Ui::find<CreationButton>(view(), "creationButton");
    Ui::click(*button, button->rect().center());
    CreationMenuPanel* menu = button->menu();
    ASSERT_TRUE(menu);
    const QList<CreationMenuEntry*> entries = menu->entries();
    ASSERT_EQ(entries.size(), 7);
    EXPECT_EQ(QApplication::focusWidget(), entries.first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), entries.last());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), entries.at(1));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Ui::settle();
    EXPECT_FALSE(state().creation().isMenuOpen());
    EXPECT_FALSE(view().sheet());
}

// Return and Enter open the focused kind's sheet as Space does, as they take a menu's entry.
TEST_F(ContentViewTest, EachKeyThatTakesAMenusEntryOpensTheFocusedKind)
{
    for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter }) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // The closed sheet hands the focus back to the window, as a desktop does.
        view().window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view().window()));
        auto* button = Ui::find<CreationButton>(view(), "creationButton");
        Ui::click(*button, button->rect().center());
        CreationMenuPanel* menu = button->menu();
        ASSERT_TRUE(menu);
        ASSERT_EQ(QApplication::focusWidget(), menu->entries().first());
        QTest::keyClick(menu->entries().first(), Qt::Key_Down);
        CreationMenuEntry* focused = menu->entries().at(1);
        ASSERT_EQ(QApplication::focusWidget(), focused);
        const QString kind = focused->text();
        QTest::keyClick(focused, key);
        Ui::settle();
        EXPECT_FALSE(state().creation().isMenuOpen());
        ASSERT_TRUE(view().sheet());
        EXPECT_EQ(Ui::find<QLabel>(*view().sheet(), "sheetHeading")->text(), QStringLiteral("New ") + kind);
        Ui::pressKey(*view().sheet(), "newTitle", Qt::Key_Escape);
        Ui::settle();
        ASSERT_FALSE(view().sheet());
    }
}

TEST_F(ContentViewTest, NotesHideTheCreationButton)
{
    const SampleData::Items items = SampleData::fill(ui.context());
    auto* button = Ui::find<CreationButton>(view(), "creationButton");
    EXPECT_TRUE(button->isVisible());
    Q_EMIT ui.notifications().notesOpened({ ItemKind::goal, items.goals[0]->localId() });
    EXPECT_EQ(view().detailColumn().shown().type, DetailScreen::Type::notes);
    EXPECT_FALSE(button->isVisible());
}

// The menu lies over the detail column alone: a click beside it there only
// closes it, and so does a click between its kinds.
TEST_F(ContentViewTest, AClickBesideTheMenuOnlyClosesIt)
{
    auto* button = Ui::find<CreationButton>(view(), "creationButton");
    QWidget& column = view().detailColumn();
    QWidget* layer = Ui::findWidget(column, "creationDismissLayer");
    EXPECT_FALSE(layer->isVisible());
    for (const bool between : { false, true }) {
        SCOPED_TRACE(between ? "between the kinds" : "beside the menu");
        Ui::click(*button, button->rect().center());
        CreationMenuPanel* menu = button->menu();
        ASSERT_TRUE(menu && menu->isVisible());
        EXPECT_EQ(layer->geometry(), column.rect());
        const QPoint gap = menu->entries().at(1)->geometry().topLeft() - QPoint(0, 6);
        const QPoint spot = between ? menu->mapTo(&column, gap) : QPoint(10, 10);
        QWidget* hit = column.childAt(spot);
        ASSERT_EQ(hit, between ? static_cast<QWidget*>(menu) : layer);
        Ui::click(*hit, hit->mapFrom(&column, spot));
        EXPECT_FALSE(state().creation().isMenuOpen());
        EXPECT_FALSE(button->menu() && button->menu()->isVisible());
        EXPECT_FALSE(layer->isVisible());
        EXPECT_FALSE(view().sheet());
    }
}

// A notes view that takes the column hides the button and its open menu but
// leaves the menu open: the first click on the column only closes it.
TEST_F(ContentViewTest, AMenuHiddenByTheNotesIsClosedByTheFirstClickOnTheColumn)
{
    const SampleData::Items items = SampleData::fill(ui.context());
    auto* button = Ui::find<CreationButton>(view(), "creationButton");
    Ui::click(*button, button->rect().center());
    ASSERT_TRUE(button->menu());
    Q_EMIT ui.notifications().notesOpened({ ItemKind::goal, items.goals[0]->localId() });
    Ui::settle();
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->menu() && button->menu()->isVisible());
    EXPECT_TRUE(state().creation().isMenuOpen());

    QWidget& column = view().detailColumn();
    const QPoint middle = column.rect().center();
    QWidget* hit = column.childAt(middle);
    ASSERT_EQ(hit, Ui::findWidget(column, "creationDismissLayer"))
        << "the click lands on the layer, not on the notes";
    Ui::click(*hit, hit->mapFrom(&column, middle));
    EXPECT_FALSE(state().creation().isMenuOpen());
    EXPECT_EQ(view().detailColumn().shown().type, DetailScreen::Type::notes);
    EXPECT_NE(column.childAt(middle), Ui::findWidget(column, "creationDismissLayer"));
}

// A screen reader walks from the application to a sheet's Date & Time popover
// while it is open, and finds each of its controls by name.
TEST_F(ContentViewTest, ASheetsDatePopoverIsReachedFromTheApplication)
{
    view();
    state().creation().presentSheet(ItemKind::reminder);
    CreationSheet* sheet = view().sheet();
    ASSERT_TRUE(sheet);
    Ui::click(*sheet, "newReminderDate");
    auto* date = Ui::find<DateTimeMenuField>(*sheet, "newReminderDate");
    ASSERT_TRUE(date->popup());
    QWidget& popup = *date->popup();

    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    QAccessibleInterface* found = nullptr;
    for (int i = 0; i < application->childCount() && !found; ++i)
        if (QAccessibleInterface* window = application->child(i); window && window->object() == &popup)
            found = window;
    ASSERT_TRUE(found) << "the popover is not a child of the application";
    EXPECT_EQ(found->text(QAccessible::Name), "Date & Time");
    EXPECT_EQ(found->parent()->object(), qApp);
    QStringList names;
    for (int i = 0; i < found->childCount(); ++i)
        names.append(found->child(i)->text(QAccessible::Name));
    for (const char* expected : { "Today", "Tomorrow", "Date", "Time" })
        EXPECT_TRUE(names.contains(QString::fromLatin1(expected))) << names.join(u" | ").toStdString();
    date->setOpen(false);
}
