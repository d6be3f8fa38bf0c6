#include "Support/StoreFile.h"
#include "Support/UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/MenuBar/MenuBarDropdown.h"
#include "Veyrune/MenuBar/MenuBarPopup.h"
#include "Veyrune/MenuBar/State/MenuBarState.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class MenuBarScreenTest : public UiTest
{
protected:
    QDateTime at(int minutesFromNow) const { return now().addSecs(qint64(minutesFromNow) * 60); }

    LocalGoal* goal(const QString& title, std::optional<qint64> minutes = std::nullopt)
    {
        auto* made = ui.context().create<LocalGoal>(QUuid::createUuid(), title, std::nullopt);
        if (minutes) {
            made->setTargetDurationValue(*minutes);
            made->setTargetDurationUnit(QStringLiteral("minutes"));
        }
        return made;
    }
    // "Read", counted in pages, with its block covering now.
    LocalGoal* pagesGoal()
    {
        LocalGoal* read = goal(QStringLiteral("Read"));
        read->setTargetDurationValue(20);
        read->setTargetDurationUnit(QStringLiteral("custom"));
        read->setTargetDurationCustomUnit(QStringLiteral("page"));
        block(read->localId(), "goal", -10, 20);
        return read;
    }
    LocalTimeBlock* block(const QUuid& entity, const char* type, int fromMinute, int toMinute)
    {
        return ui.context().create<LocalTimeBlock>(QUuid::createUuid(), entity, QString::fromLatin1(type),
            at(fromMinute), at(toMinute), 1, 1, at(-600), false);
    }
    MenuBarDropdown& shown()
    {
        EXPECT_TRUE(ui.context().save().ok());
        state = std::make_unique<MenuBarState>(
            StoreWrite(ui.env(), QStringLiteral("[MenuBar]"), AfterSave::Sync), ui.timers,
            ui.notifications());
        dropdown = std::make_unique<MenuBarDropdown>(*state, ui.prompter, true);
        Ui::show(*dropdown);
        return *dropdown;
    }
    QString titleShown() const
    {
        return Ui::find<QLabel>(*dropdown, QStringLiteral("currentItemTitle"))->text();
    }

    std::unique_ptr<MenuBarState> state;
    std::unique_ptr<MenuBarDropdown> dropdown;
};

TEST_F(MenuBarScreenTest, TheBlockCoveringNowShowsItsItemAndStartDrivesTheTimer)
{
    LocalGoal* write = goal(QStringLiteral("Write the report"), 90);
    block(write->localId(), "goal", -30, 30);
    // Covering at both ends: the later edit wins.
    LocalGoal* other = goal(QStringLiteral("Older plan"));
    ui.context().create<LocalTimeBlock>(
        QUuid::createUuid(), other->localId(), QStringLiteral("goal"), at(0), at(0), 1, 1, at(-900), false);
    MenuBarDropdown& view = shown();
    EXPECT_EQ(titleShown(), "Write the report");
    EXPECT_EQ(view.width(), 340);

    // The symbol and the words under it are one button across the card: a
    // press on the words starts the timer too.
    auto* start = Ui::find<QToolButton>(view, QStringLiteral("timerButton"));
    auto* words = Ui::find<QLabel>(view, QStringLiteral("timerText"));
    EXPECT_EQ(words->parentWidget(), start);
    EXPECT_GE(start->width(), view.width() * 3 / 4);
    Ui::click(*words, words->rect().center());
    ASSERT_EQ(ui.timers.starts().size(), 1);
    EXPECT_EQ(ui.timers.starts()[0].itemId, write->localId());
    EXPECT_EQ(ui.timers.starts()[0].targetDurationSeconds, 90 * 60);
    Ui::settle();
    auto* stop = Ui::find<QToolButton>(view, QStringLiteral("timerButton"));
    EXPECT_EQ(stop->accessibleName(), "Stop Timer");
    EXPECT_EQ(stop->accessibleDescription(), Ui::find<QLabel>(view, QStringLiteral("timerText"))->text());

    // Stopping asks whether the goal is done; "Complete" records a session of one unit.
    Ui::click(view, QStringLiteral("timerButton"));
    EXPECT_EQ(ui.timers.stops(), 1);
    Ui::settle();
    const auto* notYet = Ui::find<QPushButton>(view, QStringLiteral("notYetButton"));
    EXPECT_EQ(notYet->text(), "Not Yet");
    EXPECT_EQ(ButtonLook::washOf(notYet), 0.2) << "a grey patch, not an outlined button";
    EXPECT_EQ(Ui::find<QPushButton>(view, QStringLiteral("inlineCompleteButton"))->text(), "Complete");
    Ui::click(view, QStringLiteral("inlineCompleteButton"));
    EXPECT_EQ(ui.timers.loggedItems(), QList<QUuid> { write->localId() });
    EXPECT_EQ(ui.timers.loggedSessions(), QList<qint64> { 60 });
}

TEST_F(MenuBarScreenTest, MarkAsCompleteStoresTheGoalDoneAndEndsItsBlockNow)
{
    LocalGoal* tidy = goal(QStringLiteral("Tidy the desk"));
    LocalTimeBlock* current = block(tidy->localId(), "goal", -15, 45);
    block(tidy->localId(), "goal", 120, 180);
    block(tidy->localId(), "goal", 24 * 60, 25 * 60);
    LocalGoal* unrelated = goal(QStringLiteral("Other"));
    block(unrelated->localId(), "goal", 120, 180);
    MenuBarDropdown& view = shown();
    ui.markSent();

    // The check and its words are one button across the card, as the timer's are.
    auto* button = Ui::find<QToolButton>(view, QStringLiteral("markCompleteButton"));
    auto* words = Ui::find<QLabel>(view, QStringLiteral("markCompleteText"));
    EXPECT_EQ(words->parentWidget(), button);
    EXPECT_GE(button->width(), view.width() * 3 / 4);
    Ui::click(*words, words->rect().center());
    Ui::settle();
    EXPECT_EQ(tidy->status(), "done");
    EXPECT_EQ(tidy->completedAt(), now());
    EXPECT_TRUE(tidy->pending());
    EXPECT_EQ(current->endDate(), now());
    EXPECT_TRUE(current->pending());
    const auto blocks = ui.context().fetch<LocalTimeBlock>().value();
    EXPECT_EQ(blocks.size(), 2) << "the later blocks of the goal are gone, the other goal's stays";
    // The block now ends at this moment, so nothing covers the next one.
    EXPECT_EQ(view.errorText(), QString());
}

// An odyssey is not completed from the tray: its block ends now and its later ones go, without a word of
// failure.
TEST_F(MenuBarScreenTest, AnOdysseysMarkAsCompleteEndsItsBlockOnly)
{
    auto* trip
        = ui.context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Alps trip"), std::nullopt);
    LocalTimeBlock* current = block(trip->localId(), "odyssey", -15, 45);
    block(trip->localId(), "odyssey", 120, 180);
    MenuBarDropdown& view = shown();
    EXPECT_EQ(titleShown(), "Alps trip");
    EXPECT_EQ(Ui::find<QToolButton>(view, QStringLiteral("editButton"))->accessibleName(), "Edit Odyssey");
    // The item's symbol and the not-tracked message's symbol are both drawn in the title-3 style.
    const int side = QFontMetrics(TextStyle::font(TextStyle::Size::Title3, view.font())).height();
    for (const char* name : { "currentItemSymbol", "notTrackedSymbol" })
        EXPECT_EQ(
            Ui::find<QLabel>(view, QString::fromLatin1(name))->pixmap().deviceIndependentSize().toSize(),
            QSize(side, side))
            << name;

    Ui::click(view, QStringLiteral("markCompleteButton"));
    Ui::settle();
    EXPECT_EQ(view.errorText(), QString());
    EXPECT_EQ(current->endDate(), now());
    EXPECT_FALSE(ui.context().hasChanges()) << "the block's end is stored";
    EXPECT_EQ(ui.context().fetch<LocalTimeBlock>().value().size(), 1);
    EXPECT_FALSE(trip->completedAt());
}

TEST_F(MenuBarScreenTest, ACustomUnitIsCountedAsTypedAndABadCountIsSaid)
{
    LocalGoal* read = pagesGoal();
    MenuBarDropdown& view = shown();
    auto* field = Ui::find<QLineEdit>(view, QStringLiteral("customUnitField"));
    EXPECT_EQ(field->placeholderText(), "Number of pages");
    EXPECT_FALSE(Ui::find<QPushButton>(view, QStringLiteral("customUnitCompleteButton"))->isEnabled());

    Ui::typeInto(view, QStringLiteral("customUnitField"), QStringLiteral("1.5"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(view.errorText(), "Enter a whole number of 1 or more.");
    EXPECT_TRUE(ui.timers.loggedSessions().isEmpty());

    field->clear();
    Ui::typeInto(view, QStringLiteral("customUnitField"), QStringLiteral("+3"));
    Ui::click(view, QStringLiteral("customUnitCompleteButton"));
    EXPECT_EQ(ui.timers.loggedItems(), QList<QUuid> { read->localId() });
    EXPECT_EQ(ui.timers.loggedSessions(), QList<qint64> { 3 * 3600 });
}

// The tray's completion of a custom-unit or time-tracked item whose session
// cannot be stored (nobody signed in, a failed save) says so in the dropdown.
TEST_F(MenuBarScreenTest, ACompletionWhoseSessionIsNotStoredSaysSo)
{
    const LocalGoal* read = pagesGoal();
    MenuBarDropdown& view = shown();
    ui.timers.sessionRefusal = StoreWrite::failureText(QStringLiteral("disk full"));
    Ui::typeInto(view, QStringLiteral("customUnitField"), QStringLiteral("3"));
    Ui::click(view, QStringLiteral("customUnitCompleteButton"));
    Ui::settle();
    EXPECT_EQ(view.errorText(), StoreWrite::failureText(QStringLiteral("disk full")));
    EXPECT_TRUE(ui.timers.loggedSessions().isEmpty());
    EXPECT_FALSE(read->completedAt()) << "nothing is shown done";
    const LocalTimeBlock* running = ui.context().fetch<LocalTimeBlock>().value().first();
    EXPECT_EQ(running->endDate(), at(20)) << "the block runs on, as the completion did not happen";
    EXPECT_FALSE(running->pending());
    EXPECT_FALSE(ui.context().hasChanges()) << "nothing is left for a later save to write";
}

// Mark as Complete ends the item's block and stores the completion in one
// save: when the completion's row cannot be written, the block runs on, its
// later block stays, nothing waits for a later save, and a retry once the
// store writes again completes the item once.
TEST_F(MenuBarScreenTest, AMarkAsCompleteWhoseSaveFailsLeavesTheBlocksAsTheyWere)
{
    const struct
    {
        const char* name;
        const char* type;
        const EntityDescription& refused;
    } cases[] = {
        { "goal", "goal", LocalGoal::entityDescription() },
        { "goal step", "goal_step", LocalStep::entityDescription() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<LocalTimeBlock*> stale = ui.context().fetch<LocalTimeBlock>().value();
        for (LocalTimeBlock* old : stale)
            ui.context().remove(old);
        LocalGoal* tidy = goal(QStringLiteral("Tidy the desk"));
        auto* step = ui.context().create<LocalStep>(
            QUuid::createUuid(), tidy->localId(), QStringLiteral("Drawers"), 0);
        const bool ofGoal = std::string_view(c.type) == "goal";
        const QUuid owner = ofGoal ? tidy->localId() : step->localId();
        const QUuid current = block(owner, c.type, -15, 45)->localId();
        const QUuid later = block(owner, c.type, 120, 180)->localId();
        MenuBarDropdown& view = shown();
        ui.markSent();
        ASSERT_TRUE(ui.context().save().ok());
        const auto done = [&] { return ofGoal ? bool(tidy->completedAt()) : step->completed(); };

        {
            RefusedSaves refusal(ui.container().path(), { ModelContainer::tableName(c.refused) });
            Ui::click(view, QStringLiteral("markCompleteButton"));
            Ui::settle();
            EXPECT_FALSE(view.errorText().isEmpty());
            EXPECT_FALSE(done()) << "nothing is shown done";
            const auto running = ui.context().fetchUnique<LocalTimeBlock>(current);
            ASSERT_TRUE(running.ok() && running.value());
            EXPECT_EQ(running.value()->endDate(), at(45));
            EXPECT_FALSE(running.value()->pending());
            EXPECT_TRUE(ui.context().fetchUnique<LocalTimeBlock>(later).value()) << "the later block stays";
            EXPECT_FALSE(ui.context().hasChanges());
        }

        Ui::click(view, QStringLiteral("markCompleteButton"));
        Ui::settle();
        EXPECT_EQ(view.errorText(), QString());
        EXPECT_TRUE(done());
        EXPECT_EQ(ui.context().fetchUnique<LocalTimeBlock>(current).value()->endDate(), now());
        EXPECT_FALSE(ui.context().fetchUnique<LocalTimeBlock>(later).value());
        dropdown.reset();
        state.reset();
    }
}

TEST_F(MenuBarScreenTest, MakeMeProductiveMovesTheMostUrgentFittingTaskToNow)
{
    auto* later
        = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("File taxes"), std::nullopt);
    later->setPriority(2);
    LocalTimeBlock* planned = block(later->localId(), "task", 180, 225);
    auto* calm
        = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Water plants"), std::nullopt);
    block(calm->localId(), "task", 60, 70);
    MenuBarDropdown& view = shown();
    ASSERT_FALSE(view.shownEntity());

    Ui::click(view, QStringLiteral("makeMeProductiveButton"));
    Ui::settle();
    EXPECT_EQ(planned->startDate(), now());
    EXPECT_EQ(planned->endDate(), at(45));
    EXPECT_TRUE(planned->pending());
    EXPECT_EQ(later->startDate(), now());
    // The moved task is now the current item.
    EXPECT_EQ(titleShown(), "File taxes");
}

TEST_F(MenuBarScreenTest, WhenNothingFitsTheUserChoosesWhatToMove)
{
    auto* meeting = ui.context().create<LocalAppointment>(
        QUuid::createUuid(), QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
    meeting->setStartDate(at(3));
    auto* urgent
        = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Urgent"), std::nullopt);
    urgent->setPriority(1);
    LocalTimeBlock* urgentBlock = block(urgent->localId(), "task", 300, 360);
    auto* next = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Next"), std::nullopt);
    LocalTimeBlock* nextBlock = block(next->localId(), "task", 60, 120);
    MenuBarDropdown& view = shown();

    ui.prompter.answerChoice(1);
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    Ui::click(view, QStringLiteral("makeMeProductiveButton"));
    Ui::settle();
    Log::setSink({});
    EXPECT_EQ(lines.filter(QStringLiteral("fit")),
        (QStringList { QStringLiteral("[MakeMeProductive] 🎯 No fitting candidates found, showing options"),
            QStringLiteral("[MakeMeProductive] ⚠️ No tasks fit in 3 minutes") }));
    ASSERT_EQ(ui.prompter.askedTitles(), QStringList { "No Tasks Fit" });
    EXPECT_TRUE(ui.prompter.askedQuestions()[0].text.contains(u"3 minutes"));
    EXPECT_EQ(urgentBlock->startDate(), now());
    EXPECT_EQ(nextBlock->startDate(), at(60));
}

// A title too long for two lines shows its first two, the second ending in an
// ellipsis, and no line is cut through.
TEST_F(MenuBarScreenTest, ALongTitleShowsTwoWholeLinesEndingInAnEllipsis)
{
    const QString long_ = QStringLiteral("Write the quarterly report for the board and the investors, with "
                                         "every figure checked twice by the auditors");
    block(goal(long_)->localId(), "goal", -5, 25);
    MenuBarDropdown& view = shown();
    const auto* title = Ui::find<QLabel>(view, QStringLiteral("currentItemTitle"));
    const QStringList lines = title->text().split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(long_.startsWith(lines[0]));
    EXPECT_TRUE(lines[1].endsWith(u'…')) << lines[1].toStdString();
    EXPECT_GE(title->height(), 2 * title->fontMetrics().lineSpacing()) << "both lines whole";
    EXPECT_LE(title->width(), view.width());
    EXPECT_EQ(title->accessibleName(), long_);

    // A short one stays on its line.
    ui.context().fetch<LocalGoal>().value().first()->setTitle(QStringLiteral("Tidy up"));
    EXPECT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(titleShown(), "Tidy up");
}

TEST_F(MenuBarScreenTest, TheCardsButtonsOpenTheItemAtTheirSection)
{
    LocalGoal* parent = goal(QStringLiteral("Book"));
    auto* outline = ui.context().create<LocalStep>(
        QUuid::createUuid(), parent->localId(), QStringLiteral("Outline"), 0);
    block(outline->localId(), "goal_step", -5, 25);
    QList<std::pair<ItemRef, ItemSection>> posted;
    QObject observer;
    QObject::connect(&ui.notifications(), &AppNotices::itemShown, &observer,
        [&](const ItemRef& item, ItemSection section) {
            posted.append({ item, section });
        });
    MenuBarDropdown& view = shown();
    EXPECT_EQ(titleShown(), "Outline");
    Ui::click(view, QStringLiteral("deleteButton"));
    Ui::click(view, QStringLiteral("editButton"));
    const ItemRef goal { ItemKind::goal, parent->localId() };
    EXPECT_EQ(posted,
        (QList<std::pair<ItemRef, ItemSection>> {
            { goal, ItemSection::deletion }, { goal, ItemSection::details } }));
    EXPECT_EQ(Ui::find<QToolButton>(view, QStringLiteral("editButton"))->accessibleName(), "Edit Goal_step");
    // Deleting opens the item; the card removes nothing itself.
    EXPECT_EQ(ui.context().fetch<LocalStep>().value().size(), 1);
}

TEST(MenuBarPopupPlacement, OpensBelowAnIconAtTheTopAndAboveOneAtTheBottomInsideTheScreen)
{
    const QRect area(0, 0, 1920, 1080);
    const QSize size(342, 400);
    EXPECT_EQ(MenuBarPopup::placement(size, QRect(1800, 0, 24, 24), area), QPoint(1578, 28));
    EXPECT_EQ(MenuBarPopup::placement(size, QRect(900, 1056, 24, 24), area), QPoint(740, 652));
    EXPECT_EQ(MenuBarPopup::placement(size, QRect(0, 0, 24, 24), area), QPoint(0, 28));
}

} // namespace
