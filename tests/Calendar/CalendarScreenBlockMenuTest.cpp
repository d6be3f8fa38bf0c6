#include "CalendarScreenTest.h"

// A calendar block's menu and its split button, driven like a user: moving,
// splitting, merging and deleting.
namespace {

TEST_F(CalendarScreenTest, TheBlockMenuMovesSplitsMergesAndDeletes)
{
    open(CalendarViewMode::week);
    const CalendarEventItem review = block(QStringLiteral("Design review"))->item;
    EXPECT_EQ(entries(*screen, review),
        QStringList({ "Move to Previous Week", "Move to Next Week", "Split into Blocks", "Delete" }));
    EXPECT_EQ(entries(*screen, block(QStringLiteral("Sleep"))->item),
        QStringList({ "Move to Previous Week", "Move to Next Week" }));
    {
        // Each entry shows a symbol of its own beside its title.
        std::unique_ptr<QMenu> menu(screen->menuFor(review));
        QList<QImage> symbols;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QImage symbol = action->icon().pixmap(16).toImage();
            EXPECT_FALSE(symbol.isNull()) << action->text().toStdString();
            EXPECT_FALSE(symbols.contains(symbol)) << action->text().toStdString();
            symbols.append(symbol);
        }
    }

    choose(review, QStringLiteral("Move to Next Week"));
    EXPECT_EQ(fixture.review->startDate(), berlin(9, 10));
    choose(review, QStringLiteral("Move to Previous Week"));
    EXPECT_EQ(fixture.review->startDate(), berlin(2, 10));

    choose(block(QStringLiteral("Design review"))->item, QStringLiteral("Split into Blocks"));
    answerSplit(3);
    EXPECT_EQ(storedBlocks(), 3);
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(block(QStringLiteral("Design review (2/3)"))); }));
    const CalendarEventItem part = block(QStringLiteral("Design review (2/3)"))->item;
    EXPECT_EQ(entries(*screen, part),
        QStringList({ "Move to Previous Week", "Move to Next Week", "Merge Blocks", "Delete" }));
    choose(part, QStringLiteral("Merge Blocks"));
    EXPECT_EQ(storedBlocks(), 0);
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(block(QStringLiteral("Design review"))); }));

    choose(block(QStringLiteral("Design review"))->item, QStringLiteral("Delete"));
    // The window's one deletion path: the server is asked first, then the store.
    ASSERT_TRUE(Ui::waitUntil([&] { return fixture.review->deletedAt().has_value(); }));
    EXPECT_TRUE(fixture.review->pending());
    ASSERT_TRUE(Ui::waitUntil([&] { return !block(QStringLiteral("Design review")); }));
}

// The pointer over a block that can be split shows a split button in its
// bottom right corner, which opens the split sheet instead of the popover.
TEST_F(CalendarScreenTest, TheSplitButtonOfAHoveredBlockOpensTheSplitSheet)
{
    open(CalendarViewMode::day);
    TimeGridView& grid = screen->timeGrid();
    const auto corner = [&](const QString& title) {
        const QRectF rect = block(title)->rect;
        QTest::mouseMove(&grid, rect.center().toPoint());
        Ui::settle();
        return QPoint(int(rect.right() - 8), int(rect.bottom() - 8));
    };
    const QPoint split = corner(QStringLiteral("Design review"));
    QTest::mouseMove(&grid, split);
    Ui::click(grid, split);
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(screen->findChild<SplitBlockModal*>()); }));
    EXPECT_FALSE(grid.popover()) << "the button splits, it does not name the item";
    answerSplit(2);
    EXPECT_EQ(storedBlocks(), 2);
}

TEST_F(CalendarScreenTest, TheSplitSheetNamesTheItemAndClosesOnlyThroughItsButtons)
{
    open(CalendarViewMode::week);
    choose(block(QStringLiteral("Design review"))->item, QStringLiteral("Split into Blocks"));
    auto* modal = screen->findChild<SplitBlockModal*>();
    ASSERT_TRUE(modal && modal->isVisible());
    EXPECT_EQ(Ui::find<QLabel>(*modal, QStringLiteral("splitSubtitle"))->text(),
        QStringLiteral("Split \"Design review\" into multiple blocks"));
    for (int count = 2; count <= 5; ++count)
        EXPECT_EQ(modal->optionButton(count)->accessibleName(), QStringLiteral("%1 Blocks").arg(count));
    QTest::keyClick(modal, Qt::Key_Escape);
    EXPECT_FALSE(modal->close());
    Ui::settle();
    EXPECT_TRUE(modal->isVisible());
    answerSplit(0);
    EXPECT_EQ(storedBlocks(), 0);
    EXPECT_TRUE(ui.prompter.askedQuestions().isEmpty());

    // The keyboard picks a count as well as the mouse.
    choose(block(QStringLiteral("Design review"))->item, QStringLiteral("Split into Blocks"));
    modal = screen->findChild<SplitBlockModal*>();
    ASSERT_TRUE(modal);
    modal->optionButton(2)->setFocus();
    QTest::keyClick(modal->optionButton(2), Qt::Key_Space);
    Ui::settle();
    EXPECT_EQ(storedBlocks(), 2);
}

// An item with a start and no end: the week view splits the hour after its
// start; the day view splits nothing.
TEST_F(CalendarScreenTest, AnItemWithoutAnEndSplitsAsAnHourOnlyInTheWeekView)
{
    struct Case
    {
        CalendarViewMode mode;
        QStringList spans;
    };
    for (const Case& row : { Case { CalendarViewMode::day, {} },
             Case {
                 CalendarViewMode::week, { "15:00-15:15", "15:15-15:30", "15:30-15:45", "15:45-16:00" } } }) {
        SCOPED_TRACE(CalendarViewModes::rawValue(row.mode).toStdString());
        auto* call
            = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Call"), std::nullopt);
        call->setStartDate(berlin(2, 15));
        ASSERT_TRUE(ui.context().save().ok());
        open(row.mode);
        const auto* shown = block(QStringLiteral("Call"));
        ASSERT_TRUE(shown);
        choose(shown->item, QStringLiteral("Split into Blocks"));
        answerSplit(4);
        auto blocks = ui.context().fetch<LocalTimeBlock>();
        ASSERT_TRUE(blocks.ok());
        QStringList spans;
        for (const LocalTimeBlock* part : blocks.value())
            spans.append(part->startDate().toTimeZone(QTimeZone("Europe/Berlin")).toString(u"HH:mm") + u'-'
                + part->endDate().toTimeZone(QTimeZone("Europe/Berlin")).toString(u"HH:mm"));
        spans.sort();
        EXPECT_EQ(spans, row.spans);
        for (LocalTimeBlock* part : blocks.value())
            ui.context().remove(part);
        ui.context().remove(call);
        ASSERT_TRUE(ui.context().save().ok());
        screen.reset();
    }
}

TEST_F(CalendarScreenTest, DeletingAHabitAsksFirstBecauseEveryDayGoes)
{
    open(CalendarViewMode::week);
    const auto& chips = screen->allDayRow().chips();
    const auto walk = std::find_if(chips.cbegin(), chips.cend(), [](const AllDayHeader::Chip& chip) {
        return chip.item.itemCase() == CalendarEventItem::Case::habit;
    });
    ASSERT_NE(walk, chips.cend());
    const CalendarEventItem habit = walk->item;
    ui.prompter.answerChoice(0);
    choose(habit, QStringLiteral("Delete"));
    ASSERT_EQ(ui.prompter.askedQuestions().size(), 1);
    EXPECT_TRUE(ui.prompter.askedQuestions()[0].text.contains(u"every day"));
    auto habits = ui.context().fetch<LocalHabit>();
    ASSERT_TRUE(habits.ok());
    EXPECT_FALSE(habits.value()[0]->deletedAt());
    ui.prompter.answerChoice(1);
    choose(habit, QStringLiteral("Delete"));
    EXPECT_TRUE(Ui::waitUntil([&] { return habits.value()[0]->deletedAt().has_value(); }));
}

} // namespace
