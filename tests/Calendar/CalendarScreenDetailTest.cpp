#include "CalendarScreenTest.h"

#include "Support/DesktopLocale.h"

#include "Veyrune/Calendar/ItemDetail/ItemDetailSheet.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

// The detail sheet a calendar item opens, driven like a user: its rows, its
// actions and what it follows.
namespace {

// The detail's row acts on the task behind the item: its timer aims at the
// target, its check marks it done, its notes open over the detail.
TEST_F(CalendarScreenTest, TheDetailListsATasksPropertiesInTheirGroups)
{
    // The texts below are an American desktop's: its dates and 12-hour clock.
    const DesktopLocale desktop(DesktopLocale::american());
    open(CalendarViewMode::day);
    auto* work = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF8800"), std::nullopt);
    fixture.review->setCategoryId(work->localId());
    fixture.review->setPriority(3);
    fixture.review->setTimeOfDayType(QStringLiteral("custom"));
    fixture.review->setCustomStartTime(QDateTime(QDate(2026, 3, 2), QTime(7, 5), QTimeZone("Europe/Berlin")));
    ASSERT_TRUE(ui.context().save().ok());
    screen->state().rebuild();
    Ui::settle();
    CalendarItemDetail* detail = openDetail(QStringLiteral("Design review"));
    ASSERT_TRUE(detail);
    const auto label = [&](const QString& name) { return Ui::find<QLabel>(*detail, name); };
    const auto ink = [](const QLabel* shown) { return shown->palette().color(QPalette::WindowText); };

    // An absent description is a dimmed "None"; a status always reads as text.
    EXPECT_EQ(label(QStringLiteral("itemDetail:Description"))->text(), "None");
    EXPECT_NE(ink(label(QStringLiteral("itemDetail:Description"))),
        ink(label(QStringLiteral("itemDetail:Priority"))));
    EXPECT_EQ(label(QStringLiteral("itemDetail:Status"))->text(), "Not Started");
    EXPECT_EQ(
        ink(label(QStringLiteral("itemDetail:Status"))), ink(label(QStringLiteral("itemDetail:Priority"))));
    EXPECT_EQ(label(QStringLiteral("itemDetail:Priority"))->text(), "3");
    // Every value starts in one column, whatever its label's length.
    EXPECT_EQ(label(QStringLiteral("itemDetail:Description"))->mapTo(detail, QPoint()).x(),
        label(QStringLiteral("itemDetail:Custom Start"))->mapTo(detail, QPoint()).x());
    EXPECT_EQ(label(QStringLiteral("itemDetail:Custom Start"))->text(), "7:05 AM");
    EXPECT_EQ(label(QStringLiteral("itemDetail:Custom End"))->text(), "None");
    // The custom times are rows of the column like the time of day above them, not a group of two.
    const auto top
        = [&](const char* name) { return label(QString::fromLatin1(name))->mapTo(detail, QPoint()).y(); };
    EXPECT_EQ(top("itemDetail:Custom End") - top("itemDetail:Custom Start"),
        top("itemDetail:Custom Start") - top("itemDetail:Time of Day"));

    EXPECT_GT(label(QStringLiteral("itemDetailHeading:Scheduling"))->font().pointSizeF(),
        label(QStringLiteral("itemDetail:Start"))->font().pointSizeF());
    EXPECT_EQ(label(QStringLiteral("itemDetail:End"))->text(), "Mar 2, 2026, 11:30 AM");
    EXPECT_EQ(label(QStringLiteral("itemDetailCategory"))->text(), "Work");
    const QImage dot = label(QStringLiteral("itemDetailCategoryColor"))->pixmap().toImage();
    EXPECT_EQ(dot.pixelColor(dot.width() / 2, dot.height() / 2), QColor(0xFF, 0x88, 0x00));
    EXPECT_FALSE(detail->findChild<QLabel*>(QStringLiteral("itemDetailHeading:Recurrence")));
    EXPECT_TRUE(detail->findChild<QLabel*>(QStringLiteral("itemDetailNone:Accountability Partner")));
    EXPECT_FALSE(detail->findChild<QLabel*>(QStringLiteral("itemDetail:Auto-scheduled")));
}

// An open sheet follows saves made elsewhere: the record's fields, its
// category's name and colour, the clock setting, and a record that went.
TEST_F(CalendarScreenTest, AnOpenDetailFollowsWhatIsSaved)
{
    // The texts below are an American desktop's: its dates and 12-hour clock.
    const DesktopLocale desktop(DesktopLocale::american());
    open(CalendarViewMode::day);
    auto* work = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF8800"), std::nullopt);
    fixture.review->setCategoryId(work->localId());
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    CalendarItemDetail* detail = openDetail(QStringLiteral("Design review"));
    ASSERT_TRUE(detail);
    const auto text = [&](const QString& name) {
        const auto* label = detail->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("(gone)");
    };
    EXPECT_EQ(text(QStringLiteral("itemDetail:Priority")), "None");
    EXPECT_EQ(text(QStringLiteral("itemDetailHeading:Recurrence")), "(gone)");

    fixture.review->setPriority(7);
    fixture.review->setRepeatsEnabled(true);
    fixture.review->setRepeatsCount(2);
    fixture.review->setRepeatsPer(QStringLiteral("day"));
    work->setName(QStringLiteral("Office"));
    work->setColorHex(QStringLiteral("#00F"));
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(Ui::waitUntil([&] { return text(QStringLiteral("itemDetail:Priority")) == u"7"; }));
    EXPECT_EQ(text(QStringLiteral("itemDetail:Pattern")), "Every 2 days");
    EXPECT_EQ(text(QStringLiteral("itemDetailCategory")), "Office");
    const QImage dot
        = detail->findChild<QLabel*>(QStringLiteral("itemDetailCategoryColor"))->pixmap().toImage();
    EXPECT_EQ(dot.pixelColor(dot.width() / 2, dot.height() / 2), QColor(0, 0, 0xFF));
    EXPECT_EQ(detail->findChildren<QLabel*>(QStringLiteral("itemDetail:Priority")).size(), 1);

    // The clock setting picks the clock; the date stays the desktop's.
    EXPECT_EQ(text(QStringLiteral("itemDetail:Start")), "Mar 2, 2026, 10:00 AM");
    ui.defaults().set(QStringLiteral("profile.use24HourFormat"), true);
    ASSERT_TRUE(
        Ui::waitUntil([&] { return text(QStringLiteral("itemDetail:Start")) == u"Mar 2, 2026, 10:00"; }));

    fixture.review->setDeletedAt(QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(Ui::waitUntil([&] { return text(QStringLiteral("itemDetail:Priority")) == u"(gone)"; }));
    EXPECT_TRUE(detail->isVisible());
}

// An event deleted while its sheet is open leaves the calendar, but the sheet
// still shows what it was opened on; a task's sheet empties (above).
TEST_F(CalendarScreenTest, AnEventDeletedUnderItsOpenDetailKeepsItsProperties)
{
    open(CalendarViewMode::day);
    fixture.lunch->setPriority(3);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    CalendarItemDetail* detail = openDetail(QStringLiteral("Team lunch"));
    ASSERT_TRUE(detail);
    const auto text = [&](const QString& name) {
        const auto* label = detail->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("(gone)");
    };
    ASSERT_EQ(text(QStringLiteral("itemDetail:Priority")), "3");

    fixture.lunch->setDeletedAt(QDateTime::currentDateTimeUtc());
    fixture.lunch->setPriority(5);
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(Ui::waitUntil([&] { return !block(QStringLiteral("Team lunch")); }));
    EXPECT_TRUE(Ui::waitUntil([&] { return text(QStringLiteral("itemDetail:Priority")) == u"5"; }))
        << text(QStringLiteral("itemDetail:Priority")).toStdString();
    EXPECT_TRUE(detail->isVisible());
}

TEST_F(CalendarScreenTest, TheDetailsActionsDriveTheTimerTheCheckAndTheNotes)
{
    open(CalendarViewMode::day);
    QSignalSpy notes(screen.get(), &CalendarScreen::notesRequested);

    fixture.review->setTargetDurationValue(90);
    fixture.review->setTargetDurationUnit(QStringLiteral("minutes"));
    CalendarItemDetail* detail = openDetail(QStringLiteral("Design review"));
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->findChild<QToolButton*>(QStringLiteral("itemDetailComplete")));
    EXPECT_FALSE(detail->findChild<QToolButton*>(QStringLiteral("itemDetailFiles")));
    Ui::click(*detail, QStringLiteral("itemDetailTimer"));
    ASSERT_EQ(ui.timers.starts().size(), 1);
    EXPECT_EQ(ui.timers.starts()[0].kind, "task");
    EXPECT_EQ(ui.timers.starts()[0].itemId, fixture.review->localId());
    EXPECT_EQ(ui.timers.starts()[0].targetDurationSeconds, 5400);
    Ui::click(*detail, QStringLiteral("itemDetailNotes"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0][0].value<ItemKind>(), ItemKind::task);
    EXPECT_EQ(notes[0][1].toUuid(), fixture.review->localId());
    Ui::click(*detail, QStringLiteral("itemDetailClose"));
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<CalendarItemDetail*>(); }));

    fixture.review->setTargetDurationUnit(QStringLiteral("weeks"));
    fixture.review->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    detail = openDetail(QStringLiteral("Design review"));
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->findChild<QToolButton*>(QStringLiteral("itemDetailTimer")));
    Ui::click(*detail, QStringLiteral("itemDetailComplete"));
    EXPECT_EQ(fixture.review->status(), "done");
    EXPECT_TRUE(fixture.review->completedAt());
    EXPECT_TRUE(fixture.review->pending());
    EXPECT_FALSE(ui.context().hasChanges());
}

// While the item's own session runs, the time beside the stop symbol is
// small and counts without its digits changing width.
TEST_F(CalendarScreenTest, TheDetailsRunningTimeIsSmallWithDigitsOfOneWidth)
{
    open(CalendarViewMode::day);
    fixture.review->setTargetDurationValue(90);
    fixture.review->setTargetDurationUnit(QStringLiteral("minutes"));
    ui.timers.setTimedItem(fixture.review->localId());
    ui.timers.setRunning(TimerState::Working, 125);
    CalendarItemDetail* detail = openDetail(QStringLiteral("Design review"));
    ASSERT_TRUE(detail);
    auto* timer = Ui::find<QToolButton>(*detail, QStringLiteral("itemDetailTimer"));
    EXPECT_EQ(timer->text(), "2:05");
    EXPECT_EQ(timer->accessibleName(), "Stop Timer");
    EXPECT_EQ(timer->toolTip(), "Stop Timer") << "a pointer reads what the button does now";
    EXPECT_LT(timer->font().pointSizeF(), detail->font().pointSizeF()) << "caption-2 text";
    const QFontMetrics metrics(timer->font());
    for (const char digit : { '1', '2', '5', '8' })
        EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char(digit)), metrics.horizontalAdvance(QLatin1Char('0')))
            << digit;
}

// A task's check whose save fails says so in the store's own words and leaves
// the task open, with nothing left for a later save to write.
TEST_F(CalendarScreenTest, ATaskCheckThatCannotBeSavedSaysSoAndLeavesTheTaskOpen)
{
    fixture = CalendarFixture::fill(ui.context());
    fixture.review->setTargetDurationUnit(QStringLiteral("weeks"));
    ASSERT_TRUE(ui.context().save().ok());
    showScreen(CalendarViewMode::day);
    CalendarItemDetail* detail = openDetail(QStringLiteral("Design review"));
    ASSERT_TRUE(detail);
    {
        RefusedSaves refused(ui.container().path());
        ui.prompter.answerChoice(0);
        Ui::click(*detail, QStringLiteral("itemDetailComplete"));
        Ui::settle();
    }
    ASSERT_FALSE(ui.prompter.askedQuestions().isEmpty());
    EXPECT_EQ(ui.prompter.askedQuestions().last().text, StoreWrite::failureText(QStringLiteral("disk full")));
    EXPECT_FALSE(fixture.review->completedAt());
    EXPECT_NE(fixture.review->status(), "done");
    EXPECT_FALSE(ui.context().hasChanges());
}

// The header marks a repeating and an auto-scheduled item with their symbols
// alone, named for a screen reader, between the kind and "Close"; the round
// edit button in the theme's colour sits in the sheet's corner and opens the
// record, from the keyboard too.
TEST_F(CalendarScreenTest, TheDetailMarksItsItemWithSymbolsAndItsRoundButtonEditsIt)
{
    fixture = CalendarFixture::fill(ui.context());
    fixture.review->setRepeatsEnabled(true);
    fixture.review->setRepeatsCount(1);
    fixture.review->setRepeatsPer(QStringLiteral("day"));
    fixture.review->setIsAutoScheduled(true);
    ASSERT_TRUE(ui.context().save().ok());
    showScreen(CalendarViewMode::day);

    CalendarItemDetail* detail = openDetail(QStringLiteral("Design review"));
    ASSERT_TRUE(detail);
    auto* repeats = Ui::find<QLabel>(*detail, QStringLiteral("itemDetailMark:repeat"));
    auto* auto_ = Ui::find<QLabel>(*detail, QStringLiteral("itemDetailMark:sparkles"));
    for (QLabel* mark : { repeats, auto_ }) {
        EXPECT_TRUE(mark->text().isEmpty()) << "a symbol alone";
        EXPECT_FALSE(mark->pixmap().isNull());
    }
    EXPECT_EQ(repeats->accessibleName(), "Repeats");
    EXPECT_EQ(auto_->accessibleName(), "Auto-scheduled");
    const int kind = Ui::find<QLabel>(*detail, QStringLiteral("itemDetailKind"))->geometry().right();
    const QRect close = Ui::find<QPushButton>(*detail, QStringLiteral("itemDetailClose"))->geometry();
    EXPECT_LT(kind, repeats->geometry().left());
    EXPECT_LT(repeats->geometry().right(), auto_->geometry().left());
    EXPECT_LT(auto_->geometry().right(), close.left());
    EXPECT_LT(close.bottom(), Ui::find<QLabel>(*detail, QStringLiteral("itemDetailTitle"))->geometry().top())
        << "Close stands in the header";
    // The badge keeps its own figures: its semibold name 8 in from its sides
    // and 4 from its top and bottom, on a fifth of the item's colour.
    auto* badge = Ui::find<TintedChip>(*detail, QStringLiteral("itemDetailKind"));
    EXPECT_EQ(badge->font().weight(), QFont::DemiBold);
    const QSize words = badge->fontMetrics().size(Qt::TextSingleLine, badge->text());
    EXPECT_EQ(badge->sizeHint(), words + QSize(16, 8));
    EXPECT_EQ(badge->fill(),
        ReadableColor::tinted(badge->hue(), badge->palette().color(QPalette::Window), 0.2).fill);
    auto* closing = Ui::find<QPushButton>(*detail, QStringLiteral("itemDetailClose"));
    EXPECT_DOUBLE_EQ(ButtonLook::washOf(closing), 0.2) << "Close is a grey capsule";
    const QFontMetrics closeWords(closing->font());
    EXPECT_EQ(closing->size(),
        QSize(closeWords.horizontalAdvance(QStringLiteral("Close")), closeWords.height()) + QSize(32, 16));

    auto* edit = Ui::find<QToolButton>(*detail, QStringLiteral("itemDetailEdit"));
    EXPECT_EQ(edit->accessibleName(), "Edit");
    EXPECT_EQ(edit->geometry().bottomRight() + QPoint(1, 1),
        QPoint(detail->width(), detail->height()) - QPoint(24, 24));
    EXPECT_EQ(ButtonLook::hueOf(edit), VeyruneThemes::accentColor(ui.theme().theme(), edit->palette()));
    ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
    EXPECT_EQ(ButtonLook::hueOf(edit), ColorNames::colorFromName(QStringLiteral("teal")));
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Space);
    EXPECT_EQ(window.selection(ItemKind::task), fixture.review->localId());
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<CalendarItemDetail*>(); }));

    detail = openDetail(QStringLiteral("Team lunch"));
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->findChild<QLabel*>(QStringLiteral("itemDetailMark:repeat")));
    EXPECT_FALSE(detail->findChild<QLabel*>(QStringLiteral("itemDetailMark:sparkles")));
}

// The check of a goal counted in units records them as the goal's own screen
// does: one unit of a stored unit, the amount typed for a unit of its own,
// refusing what is no whole number of 1 or more.
TEST_F(CalendarScreenTest, TheDetailsCheckRecordsAGoalsUnitsAsItsScreenDoes)
{
    open(CalendarViewMode::week);
    auto goals = ui.context().fetch<LocalGoal>();
    ASSERT_TRUE(goals.ok());
    LocalGoal* chapter = nullptr;
    for (LocalGoal* goal : goals.value())
        if (goal->title() == u"Write chapter")
            chapter = goal;
    ASSERT_TRUE(chapter);

    chapter->setTargetDurationValue(2);
    chapter->setTargetDurationUnit(QStringLiteral("days"));
    ASSERT_TRUE(ui.context().save().ok());
    CalendarItemDetail* detail = openDetail(QStringLiteral("Write chapter"));
    ASSERT_TRUE(detail);
    Ui::click(*detail, QStringLiteral("itemDetailComplete"));
    EXPECT_EQ(ui.timers.loggedSessions(), QList<qint64> { 86'400 });
    Ui::click(*detail, QStringLiteral("itemDetailClose"));
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->findChild<CalendarItemDetail*>(); }));

    chapter->setTargetDurationUnit(QStringLiteral("custom"));
    chapter->setTargetDurationCustomUnit(QStringLiteral("pages"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    detail = openDetail(QStringLiteral("Write chapter"));
    ASSERT_TRUE(detail);
    const auto answer = [&](const QString& amount) {
        Ui::click(*detail, QStringLiteral("itemDetailComplete"));
        QDialog* sheet = nullptr;
        ASSERT_TRUE(Ui::waitUntil([&] {
            return bool(
                (sheet = detail->findChild<QDialog*>(QStringLiteral("unitAmount"))) && sheet->isVisible());
        }));
        auto* field = Ui::find<QLineEdit>(*sheet, QStringLiteral("amountField"));
        field->setText(amount);
        QTest::keyClick(field, Qt::Key_Return);
        Ui::settle();
    };
    ui.prompter.answerChoice(0);
    answer(QStringLiteral("0"));
    ASSERT_FALSE(ui.prompter.askedQuestions().isEmpty());
    EXPECT_EQ(ui.prompter.askedQuestions().last().text, "Enter a whole number of 1 or more.");
    answer(QStringLiteral("3"));
    EXPECT_EQ(ui.timers.loggedSessions(), QList<qint64>({ 86'400, 10'800 }))
        << "a unit of its own counts an hour";
}

// The week's goal, with three notes nobody has read, and its sheet opened.
class CalendarChapterDetail : public CalendarScreenTest
{
protected:
    CalendarItemDetail* openChapter()
    {
        open(CalendarViewMode::week);
        for (LocalGoal* goal : ui.context().fetch<LocalGoal>().value())
            if (goal->title() == u"Write chapter")
                chapter = goal;
        if (!chapter)
            return nullptr;
        for (int i = 0; i < 3; ++i)
            notes.append(ui.context().create<LocalNote>(QUuid::createUuid(), QStringLiteral("Well done"),
                chapter->localId(), QUuid::createUuid(), QStringLiteral("Mara"), std::nullopt, std::nullopt));
        EXPECT_TRUE(ui.context().save().ok());
        Ui::settle();
        return openDetail(QStringLiteral("Write chapter"));
    }

    LocalGoal* chapter = nullptr;
    QList<LocalNote*> notes;
};

} // namespace

// The open sheet's actions follow the store: notes read elsewhere clear the
// badge, a unit changed by a sync brings the check, and a goal gone takes its
// files button with it.
TEST_F(CalendarChapterDetail, TheDetailsActionsFollowTheStoreWhileItIsOpen)
{
    CalendarItemDetail* detail = openChapter();
    ASSERT_TRUE(detail);
    // The one shown: a row made again leaves the old one hidden until it goes.
    const auto button = [&](const char* name) -> QToolButton* {
        for (QToolButton* found : detail->findChildren<QToolButton*>(QString::fromLatin1(name)))
            if (found->isVisibleTo(detail))
                return found;
        return nullptr;
    };
    ASSERT_TRUE(button("itemDetailNotes"));
    EXPECT_EQ(button("itemDetailNotes")->accessibleName(), "Notes, 3 unread");
    EXPECT_FALSE(button("itemDetailComplete"));

    for (LocalNote* note : notes)
        note->setLastSeenAt(QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_TRUE(Ui::waitUntil([&] {
        const QToolButton* notesButton = button("itemDetailNotes");
        return notesButton && notesButton->accessibleName() == u"Notes";
    }));

    chapter->setTargetDurationValue(2);
    chapter->setTargetDurationUnit(QStringLiteral("days"));
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_TRUE(Ui::waitUntil([&] { return button("itemDetailComplete") != nullptr; }));

    ASSERT_TRUE(button("itemDetailFiles"));
    chapter->setDeletedAt(QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_TRUE(Ui::waitUntil([&] { return !button("itemDetailFiles") && button("itemDetailNotes"); }));
    EXPECT_TRUE(detail->isVisible());
}

// The row's symbols stand at the body's size, the notes symbol too while its
// count of unread notes shows: that count stands on its red dot past the
// symbol's corner, beyond the button's own edge.
TEST_F(CalendarChapterDetail, TheDetailsSymbolsKeepTheBodysSizeAndTheUnreadCountStandsPastTheCorner)
{
    CalendarItemDetail* detail = openChapter();
    ASSERT_TRUE(detail);
    Ui::settle();

    const QFont body = TextStyle::font(TextStyle::Size::Body, detail->font());
    const int side = qRound(QFontMetricsF(body).height());
    auto* row = Ui::find<QWidget>(*detail, QStringLiteral("itemDetailActions"));
    const QList<QToolButton*> buttons = row->findChildren<QToolButton*>();
    ASSERT_GE(buttons.size(), 2);
    for (const QToolButton* button : buttons)
        EXPECT_EQ(button->iconSize(), QSize(side, side)) << button->objectName().toStdString();

    auto* notesButton = Ui::find<QToolButton>(*detail, QStringLiteral("itemDetailNotes"));
    const qreal ratio = detail->devicePixelRatioF();
    EXPECT_EQ(notesButton->icon().pixmap(QSize(side, side), ratio).toImage(),
        Symbols::icon(QStringLiteral("note.text"), notesButton->palette())
            .pixmap(QSize(side, side), ratio)
            .toImage())
        << "the symbol is drawn whole, not shrunk beside its count";

    auto* badge = detail->findChild<QWidget*>(QStringLiteral("itemDetailNotesBadge"));
    ASSERT_TRUE(badge);
    ASSERT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->font().weight(), QFont::DemiBold);
    EXPECT_DOUBLE_EQ(badge->font().pointSizeF(), body.pointSizeF() * 8 / 13);
    EXPECT_GE(badge->width(), 12);
    EXPECT_GE(badge->height(), 12);
    QRect symbol(QPoint(0, 0), notesButton->iconSize());
    symbol.moveCenter(notesButton->rect().center());
    symbol.moveTopLeft(notesButton->mapTo(detail, symbol.topLeft()));
    const QRect dot = badge->geometry();
    EXPECT_EQ(dot.x() + dot.width(), symbol.x() + symbol.width() + 8);
    EXPECT_EQ(dot.y(), symbol.y() - 8);
    const QRect buttonArea(notesButton->mapTo(detail, QPoint(0, 0)), notesButton->size());
    EXPECT_FALSE(buttonArea.contains(dot)) << "the dot reaches past the button's edge";

    // Painted: the dot's red stands where the button itself has ended.
    const QImage shown = detail->grab().toImage();
    const QColor red = ThemeColors::fill(ThemeColors::Role::Alert, badge->palette());
    int redOutside = 0;
    for (int y = dot.top(); y <= dot.bottom(); ++y)
        for (int x = dot.left(); x <= dot.right(); ++x) {
            const QColor painted = shown.pixelColor(QPoint(x, y) * ratio);
            const int distance = std::abs(painted.red() - red.red()) + std::abs(painted.green() - red.green())
                + std::abs(painted.blue() - red.blue());
            redOutside += !buttonArea.contains(x, y) && distance < 30;
        }
    EXPECT_GT(redOutside, 10);

    for (LocalNote* note : notes)
        note->setLastSeenAt(QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_TRUE(Ui::waitUntil([&] {
        const auto* left = detail->findChild<QWidget*>(QStringLiteral("itemDetailNotesBadge"));
        return !left || !left->isVisible();
    }));
}

// The goal's notes and files, opened over its sheet as the window opens
// them, close once a sync (or anything else) takes the goal from the store,
// with the row's files button.
TEST_F(CalendarChapterDetail, TheNotesAndFilesOfAGoalGoneWhileTheyAreOpenClose)
{
    CalendarItemDetail* detail = openChapter();
    ASSERT_TRUE(detail);
    QPointer<ItemDetailSheet> notesSheet;
    QPointer<ItemDetailSheet> filesSheet;
    // Stands in for the window's own views: the sheet is what is held.
    const auto present
        = [&](QPointer<ItemDetailSheet>& sheet, const QString& title, CalendarItemDetail::Held held) {
              auto* view = new QWidget;
              view->setAccessibleName(title);
              sheet = ItemDetailSheet::present(view, detail, title, &QObject::objectNameChanged);
              detail->holdSheet(*sheet, held);
          };
    QObject::connect(detail, &CalendarItemDetail::notesRequested, detail,
        [&] { present(notesSheet, QStringLiteral("Notes"), CalendarItemDetail::Held::notes); });
    QObject::connect(detail, &CalendarItemDetail::filesRequested, detail,
        [&] { present(filesSheet, QStringLiteral("Files"), CalendarItemDetail::Held::files); });
    Ui::click(*detail, QStringLiteral("itemDetailNotes"));
    Ui::click(*detail, QStringLiteral("itemDetailFiles"));
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return notesSheet && notesSheet->isVisible() && filesSheet && filesSheet->isVisible(); }));

    chapter->setTitle(QStringLiteral("Write the second chapter"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_TRUE(notesSheet && notesSheet->isVisible() && filesSheet && filesSheet->isVisible())
        << "a change that keeps the goal keeps its sheets";

    chapter->setDeletedAt(QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_TRUE(Ui::waitUntil([&] {
        return (!notesSheet || !notesSheet->isVisible()) && (!filesSheet || !filesSheet->isVisible());
    }));
    EXPECT_TRUE(detail->isVisible());
}
