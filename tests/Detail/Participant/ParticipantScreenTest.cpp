#include "Detail/Support/MemoryPartners.h"
#include "Detail/Support/PaintedListDriver.h"
#include "Detail/Support/ShownSections.h"
#include "Detail/Support/StepListDriver.h"
#include "ParticipantFixture.h"
#include "Veyrune/Detail/Sections/DateSection.h"
#include "Veyrune/Detail/State/DetailSections.h"

#include "Support/UiTest.h"
#include "Veyrune/Detail/State/RepeatState.h"

#include "Veyrune/Detail/Participant/ParticipantScreens.h"
#include "Veyrune/Detail/Participant/State/ParticipantGoalState.h"
#include "Veyrune/Detail/Participant/State/PersonalSettings.h"
#include "Veyrune/Detail/Sections/ChoiceRow.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/DetailSection.h"
#include "Veyrune/Detail/Sections/FocusEntryRow.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Detail/Sections/StepListView.h"
#include "Veyrune/Detail/Sections/WindowLayoutPopover.h"
#include "Veyrune/Detail/Sections/WindowPositionPreview.h"
#include "Veyrune/Detail/State/DetailSections.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalParticipantHabitSettings.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/PrioritySliderView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleChip.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

// The participant's screens, driven as the partner a goal and a habit are
// shared with: the banner, the cards in the participant's order, the owner's
// cards shown but not editable, and personal edits that reach only the
// participant's own record.
namespace {

// A symbol button's ink: the colour of its icon's most opaque pixel.
QColor symbolInk(const QToolButton& button)
{
    const QImage drawn = button.icon().pixmap(button.iconSize()).toImage();
    QColor most(Qt::transparent);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y).alpha() > most.alpha())
                most = drawn.pixelColor(x, y);
    most.setAlpha(255);
    return most;
}

class ParticipantScreen : public UiTest
{
protected:
    ParticipantScreen() { ui.signInOffline(me); }

    // Shows a participant's screen at the size a user reads it, settled.
    static void showAtReadingSize(QWidget& screen)
    {
        screen.resize(860, 1400);
        Ui::show(screen);
        Ui::settle();
    }

    const QUuid me = QUuid::createUuid();
};

TEST_F(ParticipantScreen, TheSharedGoalShowsTheBannerAndThePersonalCardsInOrder)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);

    EXPECT_EQ(Ui::find<QLabel>(screen, "goalTitle")->text(), "My half marathon");
    EXPECT_TRUE(Ui::find(screen, "editTitle")->isVisible()) << "the participant's own title of the goal";
    EXPECT_EQ(Ui::find<QLabel>(screen, "participantBannerText")->text(),
        "These are your personal settings for this shared goal");
    EXPECT_EQ(shownSectionNames(screen),
        (QStringList { "Banner", "Header", "Description", "Status", "Priority", "Difficulty", "StartDate",
            "TargetDate", "TimeOfDay", "TargetDuration", "Repeats", "Notifications", "Accountability",
            "Categories", "Tags", "Steps", "Apps", "Shortcuts" }));
    QStringList titles;
    for (const QWidget* section : screen.findChildren<DetailSection*>())
        if (section->isVisible())
            titles.append(section->accessibleName());
    for (const char* title :
        { "Status", "Your Priority", "Your Difficulty Rating", "Start Date", "Target Date" })
        EXPECT_TRUE(titles.contains(title)) << title << " in " << titles.join(u'|').toStdString();
    // The header: the counts beside the bar, the own due date under its heading.
    const auto centreY = [&](const char* name) {
        const QWidget* widget = Ui::find(screen, name);
        return widget->mapTo(&screen, widget->rect().center()).y();
    };
    EXPECT_EQ(Ui::find<QLabel>(screen, "headerProgressText")->text(), "1/3 complete");
    EXPECT_NEAR(centreY("headerProgressText"), centreY("headerProgress"), 4);
    const QLabel* dueHeading = nullptr;
    for (const QLabel* label : screen.findChildren<QLabel*>())
        if (label->text() == u"Due")
            dueHeading = label;
    ASSERT_NE(dueHeading, nullptr);
    EXPECT_GT(centreY("headerDue"), dueHeading->mapTo(&screen, dueHeading->rect().bottomLeft()).y());
    EXPECT_FALSE(Ui::find(screen, "descriptionEditor")->isEnabled()) << "the owner's text";
    EXPECT_TRUE(Ui::find(screen, "descriptionSection")->isEnabled())
        << "only the text is dimmed, not its card";
    EXPECT_TRUE(Ui::find(screen, "statusSection")->isEnabled());

    ui.defaults().set(QStringLiteral("profile.showGoalDifficulty"), false);
    Ui::settle();
    EXPECT_FALSE(shownSectionNames(screen).contains("Difficulty")) << "the goal's switches hold here too";
    EXPECT_TRUE(shownSectionNames(screen).contains("Banner"));

    const QDateTime ownerChanged = shared.goal->updatedAt();
    Ui::click(screen, "status_done");
    Ui::settle();
    EXPECT_EQ(shared.own->status(), "done");
    EXPECT_TRUE(shared.own->pending());
    EXPECT_EQ(shared.goal->status(), "in_progress");
    EXPECT_EQ(shared.goal->updatedAt(), ownerChanged);
    EXPECT_FALSE(shared.goal->pending());
}

// The owner's description on a shared goal is only read: its box is drawn by
// its two thin edges over the card, with no wash of its own, until it is focused.
TEST_F(ParticipantScreen, TheOwnersDescriptionBoxHasNoFillAtRest)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    Ui::show(screen);
    Ui::settle();
    auto* description = qobject_cast<DescriptionSection*>(Ui::find(screen, "descriptionSection"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->fill().alpha(), 0) << description->fill().name(QColor::HexArgb).toStdString();
}

// The shared goal's blocks stand 16 apart, the personal settings' cards 12 apart in their own column,
// 100 under the last block; a card switched off closes up at its own column's spacing, and with all the
// personal cards off their column leaves no gap of its own.
TEST_F(ParticipantScreen, TheSharedGoalsBlocksStand16ApartAndThePersonalCards12)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    expectFirstCardsTogether(screen);
    // A click between two personal cards lands on the page, as one between any two blocks does.
    QSignalSpy background(&screen.page(), &DetailPage::backgroundClicked);
    QWidget* column = Ui::find(screen, "detailInnerColumn");
    const QWidget* status = Ui::find(screen, "statusSection");
    Ui::click(*column, QPoint(status->geometry().center().x(), status->geometry().bottom() + 6));
    EXPECT_EQ(background.count(), 1);

    ui.defaults().set(QStringLiteral("profile.showGoalDifficulty"), false);
    Ui::settle();
    expectFirstCardsTogether(screen);
    for (const QString& card : DetailSections::firstCards())
        ui.defaults().set(QStringLiteral("profile.showGoal") + card, false);
    Ui::settle();
    ASSERT_FALSE(shownSectionNames(screen).contains("Status"));
    expectFirstCardsTogether(screen);
}

// The participant's own time of day lists its bands in a taller list than an
// owner's screen, under a chip at the size of the page's other chips.
TEST_F(ParticipantScreen, TheOwnTimeOfDayListsItsBandsInATallerList)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    auto* chip = Ui::find<QWidget>(screen, "timeOfDayButton");
    EXPECT_EQ(chip->font(), TextStyle::font(TextStyle::Size::Title3, chip->parentWidget()->font()));

    Ui::click(screen, "timeOfDayButton");
    auto* popover = Ui::find<Popover>(screen, "Time of Day");
    ASSERT_TRUE(Ui::waitUntil([&] { return popover->isVisible(); }));
    EXPECT_EQ(popover->width(), 320);
    EXPECT_EQ(Ui::find<QWidget>(screen, "timeOfDayChoices")->height(), 280);
}

// A participant's linked categories keep the body-sized trash of most kinds,
// though the owner's goal screen draws them smaller.
TEST_F(ParticipantScreen, TheLinkedCategoriesTrashIsTheBodysOnTheSharedGoal)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Races"), std::nullopt, std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    const CategoryTrashes trashes = categoryTrashesOnceLinked(screen, QStringLiteral("Races"));
    ASSERT_GT(trashes.linked, 0) << "a row in each list";
    EXPECT_EQ(trashes.linked, 16);
    EXPECT_LT(trashes.catalogue, trashes.linked);
}

TEST_F(ParticipantScreen, DeletingACategoryOnTheSharedGoalSaysItCannotBeUndone)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Races"), std::nullopt, std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    Ui::click(screen, "categoryMenuButton");
    ui.prompter.answerConfirm(false);
    Ui::click(screen, "delete_Races");
    Ui::settle();
    ASSERT_FALSE(ui.prompter.askedQuestions().isEmpty());
    EXPECT_EQ(ui.prompter.askedQuestions().last().title, "Delete Category");
    EXPECT_EQ(ui.prompter.askedQuestions().last().text,
        "Are you sure you want to delete 'Races'? This action cannot be undone.");
}
// The trash of a linked row in a participant's category and tag menus takes
// the entry off this goal alone, without a question: the entry stays in the
// list of all and on the other goals, and the menu stays open for the next.
TEST_F(ParticipantScreen, ALinkedRowsTrashTakesTheEntryOffThisGoalOnly)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    auto* other
        = ui.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Other goal"), std::nullopt);
    auto* races = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Races"), std::nullopt, std::nullopt);
    auto* outdoors = ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("outdoors"), std::nullopt, std::nullopt, std::nullopt);
    for (const QUuid goal : { shared.goal->localId(), other->localId() }) {
        ui.context().create<LocalGoalCategory>(goal, races->localId(), std::nullopt);
        ui.context().create<LocalGoalTag>(goal, outdoors->localId(), std::nullopt);
    }
    ASSERT_TRUE(ui.context().save().ok());
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    const auto linksOf = [&](const auto& links, const QUuid& goal) {
        return std::count_if(
            links.begin(), links.end(), [&](const auto* link) { return link->goalId() == goal; });
    };

    struct Case
    {
        const char* list;
        const char* menuButton;
        const char* menu;
        QString entry;
    };
    const Case cases[] = {
        { "categories", "categoryMenuButton", "Category menu", QStringLiteral("Races") },
        { "tags", "tagMenuButton", "Manage Tags", QStringLiteral("outdoors") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Ui::click(screen, c.menuButton);
        Ui::settle();
        Ui::click(screen, QStringLiteral("unlink_") + c.entry);
        Ui::settle();
        EXPECT_TRUE(ui.prompter.askedQuestions().isEmpty()) << "nothing is deleted, so nothing is asked";
        const QList<Popover*> menus = screen.findChildren<Popover*>();
        const auto open = std::find_if(menus.begin(), menus.end(),
            [&](const Popover* popover) { return popover->accessibleName() == QLatin1String(c.menu); });
        ASSERT_NE(open, menus.end());
        Popover* menu = *open;
        EXPECT_TRUE(menu->isVisible()) << "the menu stays open";
        EXPECT_TRUE(Ui::find(*menu, QStringLiteral("assign_") + c.entry)->isEnabled())
            << "the entry is still listed among all, ready to link again";
        menu->hide();
        Ui::settle();
    }
    const auto categoryLinks = ui.context().fetch<LocalGoalCategory>().value();
    const auto tagLinks = ui.context().fetch<LocalGoalTag>().value();
    EXPECT_EQ(linksOf(categoryLinks, shared.goal->localId()), 0);
    EXPECT_EQ(linksOf(tagLinks, shared.goal->localId()), 0);
    EXPECT_EQ(linksOf(categoryLinks, other->localId()), 1) << "another goal keeps its link";
    EXPECT_EQ(linksOf(tagLinks, other->localId()), 1);
    EXPECT_EQ(ui.context().fetchCount<LocalCategory>().value(), 1) << "the category itself stays";
    EXPECT_EQ(ui.context().fetchCount<LocalTag>().value(), 1);
}

// A participant's category and tag menus stand their blocks 16 apart, where
// the owner's screens keep 34: heading, list, divider, heading, list.
TEST_F(ParticipantScreen, TheMenusStandTheirBlocksSixteenApart)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    auto* races = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Races"), std::nullopt, std::nullopt);
    auto* outdoors = ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("outdoors"), std::nullopt, std::nullopt, std::nullopt);
    ui.context().create<LocalGoalCategory>(shared.goal->localId(), races->localId(), std::nullopt);
    ui.context().create<LocalGoalTag>(shared.goal->localId(), outdoors->localId(), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    const std::pair<const char*, const char*> menus[] = {
        { "categoryMenuButton", "Category menu" },
        { "tagMenuButton", "Manage Tags" },
    };
    for (const auto& [button, name] : menus) {
        SCOPED_TRACE(name);
        Ui::click(screen, button);
        Ui::settle();
        Popover* menu = nullptr;
        for (Popover* popover : screen.findChildren<Popover*>())
            if (popover->accessibleName() == QLatin1String(name))
                menu = popover;
        ASSERT_TRUE(menu && menu->isVisible());
        // The blocks from top to bottom, as the menu stands them.
        const auto isDivider = [](QWidget* widget) {
            auto* frame = qobject_cast<QFrame*>(widget);
            return frame && frame->frameShape() == QFrame::HLine;
        };
        QList<QWidget*> blocks;
        for (QWidget* child : menu->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible()
                && (qobject_cast<QLabel*>(child) || qobject_cast<QScrollArea*>(child) || isDivider(child)))
                blocks.append(child);
        std::sort(blocks.begin(), blocks.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        ASSERT_EQ(blocks.size(), 5) << "two headings, two lists and the divider";
        for (qsizetype i = 1; i < blocks.size(); ++i)
            EXPECT_EQ(blocks[i]->y() - blocks[i - 1]->geometry().bottom() - 1, 16) << i;
        menu->hide();
        Ui::settle();
    }
}

TEST_F(ParticipantScreen, TheOwnersStepsAreOnlyReadInTheOrderTheParticipantPicks)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    shared.goal->steps().last()->setDueDate(UiTest::now().addDays(1));
    ASSERT_TRUE(ui.context().save().ok());
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);

    EXPECT_EQ(Ui::find<QLabel>(screen, "stepsManagedNote")->text(), "Steps are managed by the goal owner.");
    EXPECT_TRUE(Ui::find<QLabel>(screen, "stepsManagedNote")->isVisible());
    EXPECT_FALSE(Ui::find(screen, "stepList")->isEnabled()) << "no step is ticked or moved here";
    EXPECT_FALSE(Ui::find(screen, "newStepTitle")->isEnabled()) << "nor added";
    EXPECT_FALSE(Ui::find(screen, "newStepDate")->isVisible()) << "so no due date is picked for one";
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Ui::find(screen, "stepList"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->childCount(), 3);
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* row = list->child(i);
        for (int j = 0; j < row->childCount(); ++j)
            EXPECT_NE(row->child(j)->role(), QAccessible::PushButton)
                << row->child(j)->text(QAccessible::Name).toStdString() << ": no date or delete button";
    }
    EXPECT_EQ(StepListDriver::titles(screen),
        QStringList({ "Long run of 15 km", "Buy running shoes", "Easy 5 km" }))
        << "by due date first";
    QStringList doneMarks;
    for (const PaintedMark& mark : Ui::find<StepListView>(screen, "stepList")->paintedMarks())
        if (mark.kind == PaintedMark::Kind::mark)
            doneMarks << mark.name;
    EXPECT_EQ(doneMarks, QStringList({ "square", "checkmark.square.fill", "square" }))
        << "each step says by a symbol whether it is done, with no box to tick";

    auto* sort = Ui::find<QToolButton>(screen, "stepSort");
    ASSERT_TRUE(sort->isEnabled()) << "the order stays the participant's to pick";
    for (QAction* action : sort->menu()->actions())
        if (action->text() == "Manual")
            action->trigger();
    Ui::settle();
    EXPECT_EQ(StepListDriver::titles(screen),
        QStringList({ "Buy running shoes", "Easy 5 km", "Long run of 15 km" }));
    EXPECT_FALSE(shared.goal->pending()) << "picking an order writes nothing";
}

// The linked applications are the goal's: the participant launches them
// all from one "Open App" and picks each one's layout from a menu grouped by
// side, each column narrowest first.
TEST_F(ParticipantScreen, TheGoalsAppsOpenFromOpenAppAndTheirLayoutsAreGroupedBySide)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    auto* app = ui.context().create<LocalGoalAppRef>(QUuid::createUuid(), shared.goal->localId(),
        QStringLiteral("Music"), QStringLiteral("/usr/share/applications/org.gnome.Music.desktop"),
        QStringLiteral("org.gnome.Music.desktop"));
    shared.goal->setGoalApps({ app });
    shared.own->setTargetDurationUnit(QStringLiteral("days"));
    ASSERT_TRUE(ui.context().save().ok());
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);

    auto* open = Ui::find<QAbstractButton>(screen, "openApps");
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(open->text(), "Open App");

    Ui::click(screen, "layoutButton");
    auto* choices = Ui::find<WindowLayoutPopover>(screen, "windowLayoutMenu");
    ASSERT_TRUE(Ui::waitUntil([&] { return choices->isVisible(); }));
    QStringList groups { QString() };
    const QLayout* rows = choices->list()->widget()->layout();
    for (int index = 0; index < rows->count(); ++index) {
        const QWidget* item = rows->itemAt(index)->widget();
        if (!item)
            continue;
        if (item->objectName() == u"windowLayoutDivider") {
            groups.append(QString());
            EXPECT_EQ(item->layout()->contentsMargins(), QMargins()) << "a bare line, 8 from the rows";
        } else if (const auto* row = qobject_cast<const ChoiceRow*>(item))
            groups.last() += (groups.last().isEmpty() ? "" : "|") + row->text();
    }
    EXPECT_EQ(groups,
        (QStringList { "Previous Position|Full Screen",
            "Left Quarter|Left Third|Left Half|Left Two Thirds|Left Three Quarters",
            "Right Quarter|Right Third|Right Half|Right Two Thirds|Right Three Quarters",
            "Top Third|Top Half|Top Two Thirds", "Bottom Third|Bottom Half|Bottom Two Thirds",
            "Center Third|Middle Third", "Top-Left|Top-Right|Bottom-Left|Bottom-Right" }));
}

// Taking an app off the shared goal asks the server first, as on the
// owner's screen: out of reach, the request fails and says so in the log.
TEST_F(ParticipantScreen, ARemovedAppIsDeletedOnTheServerFirst)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    auto* app = ui.context().create<LocalGoalAppRef>(QUuid::createUuid(), shared.goal->localId(),
        QStringLiteral("Music"), QStringLiteral("/usr/share/applications/org.gnome.Music.desktop"),
        QStringLiteral("org.gnome.Music.desktop"));
    shared.goal->setGoalApps({ app });
    ASSERT_TRUE(ui.context().save().ok());
    auto lines = std::make_shared<QStringList>();
    Log::setSink([lines](const QString& line) { lines->append(line); });
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    Ui::click(*Ui::find(screen, "appsSection"), "removeApp");
    const bool told = Ui::waitUntil([&] { return lines->join('\n').contains("deleteGoalApp error: "); });
    Log::setSink({});
    EXPECT_TRUE(told) << qPrintable(lines->join('\n'));
}

// The participant's target amount moves by the plus and the minus alone.
TEST_F(ParticipantScreen, TheTargetAmountIsSteppedNotTyped)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    auto* amount = Ui::find<QLineEdit>(screen, "durationValue");
    EXPECT_EQ(amount->text(), "2");
    EXPECT_TRUE(amount->isReadOnly());
    Ui::typeInto(screen, "durationValue", "45");
    Ui::pressKey(screen, "durationValue", Qt::Key_Return);
    Ui::settle();
    EXPECT_EQ(amount->text(), "2");
    Ui::click(screen, "durationPlus");
    EXPECT_EQ(amount->text(), "3");
}

// The repeat mode is the participant's: picked from the card's menu, kept on
// the own record and this device's key, read back in the summary.
TEST_F(ParticipantScreen, TheRepeatModeMenuWritesTheOwnRecordAndTheDevicesKey)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    EXPECT_FALSE(Ui::find(screen, "repeatModeButton")->isVisible()) << "only while repeating";
    Ui::click(screen, "repeatsSwitch");
    Ui::settle();
    ASSERT_TRUE(Ui::find(screen, "repeatModeButton")->isVisible());
    EXPECT_EQ(Ui::find<QToolButton>(screen, "repeatModeButton")->text(), "Every N unit");
    EXPECT_EQ(Ui::find<QLabel>(screen, "repeatsSummary")->text(), "Every 1 week");

    for (QAction* action : Ui::find<QMenu>(screen, "repeatModeMenu")->actions())
        if (action->text() == u"N times per unit")
            action->trigger();
    Ui::settle();
    EXPECT_EQ(Ui::find<QToolButton>(screen, "repeatModeButton")->text(), "N times per unit");
    EXPECT_EQ(Ui::find<QLabel>(screen, "repeatsSummary")->text(), "1 time per week");
    EXPECT_EQ(shared.own->repeatsMode(), "timesPer");
    EXPECT_EQ(ui.defaults().string(PersonalSettings::repeatModeKey(shared.goal->localId())), "timesPer");
    EXPECT_FALSE(shared.goal->repeatsMode().has_value()) << "the owner's goal keeps its own";
    EXPECT_FALSE(shared.goal->pending());
}

// The participant's rule is a count, a period from hour to year and, for a
// week, its days: the owner's fuller editor is not offered.
TEST_F(ParticipantScreen, TheRepeatsCardSetsTheCountThePeriodAndTheDays)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    Ui::click(screen, "repeatsSwitch");
    Ui::settle();
    EXPECT_EQ(screen.findChild<QWidget*>("repeatsEditor"), nullptr);
    ParticipantGoalDetail reopened(ui.env(), shared.goal->localId());
    EXPECT_EQ(reopened.findChild<QWidget*>("repeatsEditor"), nullptr) << "nor where the rule was on already";
    EXPECT_EQ(Ui::find<QLineEdit>(screen, "repeatsCount")->text(), "1");
    EXPECT_EQ(Ui::find<QToolButton>(screen, "repeatsPer")->text(), "week");
    QStringList periods;
    for (QAction* action : Ui::find<QToolButton>(screen, "repeatsPer")->menu()->actions())
        periods.append(action->text());
    EXPECT_EQ(periods, (QStringList { "hour", "day", "week", "month", "year" }));

    Ui::click(screen, "repeatsDay3");
    Ui::click(screen, "repeatsDay1");
    EXPECT_EQ(shared.own->repeatsWeekdays(), "1,3");
    // A chosen day is the page's ink with its letters on it; the others rest on a 10 % wash.
    const auto* chosenDay = Ui::find<ToggleChip>(screen, "repeatsDay1");
    const auto* restingDay = Ui::find<ToggleChip>(screen, "repeatsDay2");
    const QPalette& palette = restingDay->palette();
    EXPECT_EQ(chosenDay->fill(), palette.color(QPalette::WindowText));
    EXPECT_EQ(restingDay->fill(),
        ReadableColor::blend(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.10));
    EXPECT_EQ(Ui::find<QLabel>(screen, "repeatsSummary")->text(), "Every 1 week on Monday and Wednesday");

    Ui::typeInto(screen, "repeatsCount", "2a");
    EXPECT_EQ(Ui::find<QLineEdit>(screen, "repeatsCount")->text(), "12") << "only numerals stay";
    Ui::pressKey(screen, "repeatsCount", Qt::Key_Return);
    EXPECT_EQ(shared.own->repeatsCount(), 12);
    Ui::typeInto(screen, "repeatsCount", "0");
    Ui::pressKey(screen, "repeatsCount", Qt::Key_Return);
    EXPECT_EQ(Ui::find<QLineEdit>(screen, "repeatsCount")->text(), "12") << "120 is more than 100";
    EXPECT_EQ(shared.own->repeatsCount(), 12);

    for (QAction* action : Ui::find<QToolButton>(screen, "repeatsPer")->menu()->actions())
        if (action->text() == u"month")
            action->trigger();
    Ui::settle();
    EXPECT_EQ(shared.own->repeatsPer(), "month");
    EXPECT_FALSE(Ui::find(screen, "repeatsDay1")->isVisible()) << "days only for a week";
    EXPECT_EQ(Ui::find<QLabel>(screen, "repeatsSummary")->text(), "Every 12 months");
    EXPECT_EQ(shared.own->repeatsWeekdays(), "1,3") << "kept for a return to weeks";
}

// A count another computer stored past the field's 100 is brought back by
// Less one at a time; More leaves it where it is.
TEST_F(ParticipantScreen, ACountStoredPastItsRangeStepsDownFromWhereItStands)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    shared.own->setRepeatsEnabled(true);
    shared.own->setRepeatsCount(150);
    shared.own->setRepeatsPer(QStringLiteral("day"));
    ASSERT_TRUE(ui.context().save().ok());
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    Ui::click(screen, "repeatsPlus");
    EXPECT_EQ(Ui::find<QLineEdit>(screen, "repeatsCount")->text(), "150");
    Ui::click(screen, "repeatsMinus");
    EXPECT_EQ(Ui::find<QLineEdit>(screen, "repeatsCount")->text(), "149");
}

// Switching repeats off on a partner's own record keeps the partner's rule:
// an emptied field there would read the owner's rule through at the next opening.
TEST_F(ParticipantScreen, SwitchingRepeatsOffKeepsTheOwnRuleForTheNextOpening)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    shared.goal->setRepeatsEnabled(false);
    shared.goal->setRepeatsCount(4);
    shared.goal->setRepeatsPer(QStringLiteral("day"));
    ASSERT_TRUE(ui.context().save().ok());
    std::optional<qint64> typed;
    {
        ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
        showAtReadingSize(screen);
        Ui::click(screen, "repeatsSwitch");
        Ui::settle();
        Ui::typeInto(screen, "repeatsCount", "9");
        Ui::pressKey(screen, "repeatsCount", Qt::Key_Return);
        typed = shared.own->repeatsCount();
        ASSERT_TRUE(typed && *typed != 4);
        Ui::click(screen, "repeatsSwitch");
        Ui::settle();
        EXPECT_EQ(shared.own->repeatsEnabled(), false);
        EXPECT_EQ(shared.own->repeatsCount(), typed) << "only the flag is written";
    }
    ParticipantGoalDetail reopened(ui.env(), shared.goal->localId());
    showAtReadingSize(reopened);
    Ui::click(reopened, "repeatsSwitch");
    Ui::settle();
    EXPECT_EQ(Ui::find<QLineEdit>(reopened, "repeatsCount")->text(), QString::number(*typed));
    EXPECT_EQ(shared.own->repeatsCount(), typed);
    EXPECT_EQ(shared.goal->repeatsCount(), 4) << "the owner's rule is the owner's";
}

// A count typed and confirmed is written once: no second write after the
// editor's pause carries it over a change that arrived meanwhile.
TEST_F(ParticipantScreen, AConfirmedCountIsWrittenOnceAndALaterChangeStands)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    Ui::click(screen, "repeatsSwitch");
    Ui::settle();
    Ui::typeInto(screen, "repeatsCount", "5");
    Ui::pressKey(screen, "repeatsCount", Qt::Key_Return);
    ASSERT_EQ(shared.own->repeatsCount(), 15);

    // Another device's count arrives, as a pull stores it.
    shared.own->setRepeatsCount(7);
    ASSERT_TRUE(ui.context().save().ok());
    QTest::qWait(int((RepeatState::EditorDelay + std::chrono::milliseconds(600)).count()));
    EXPECT_EQ(shared.own->repeatsCount(), 7);
}

// The repeats' count and the target's amount stand on pills like the menus
// beside them, 12 round their contents, their figures 32 wide at the third
// title size; the count keeps 8 more before its buttons.
TEST_F(ParticipantScreen, TheCountAndTheAmountStandOnRoomyPillsBesideTheirMenus)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    Ui::click(screen, "repeatsSwitch");
    Ui::settle();
    const QFont title3 = TextStyle::font(TextStyle::Size::Title3, screen.font());
    for (const char* chipName : { "repeatModeButton", "repeatsPer", "durationUnit", "durationPer" }) {
        SCOPED_TRACE(chipName);
        const auto* chip = Ui::find<MenuChip>(screen, chipName);
        EXPECT_EQ(chip->font().pointSizeF(), title3.pointSizeF());
        EXPECT_EQ(chip->sizeHint().height(), chip->fontMetrics().height() + 24);
    }
    const struct
    {
        const char* pill;
        const char* figure;
        const char* plus;
        int gap;
    } boxes[] = {
        { "repeatsCountPill", "repeatsCount", "repeatsPlus", 12 },
        { "durationStepper", "durationValue", "durationPlus", 4 },
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.pill);
        const QWidget* pill = Ui::find(screen, box.pill);
        const auto* figure = Ui::find<QLineEdit>(*pill, box.figure);
        const QWidget* plus = Ui::find(*pill, box.plus);
        EXPECT_EQ(pill->layout()->contentsMargins(), QMargins(12, 12, 12, 12));
        EXPECT_EQ(figure->width(), 32);
        EXPECT_EQ(figure->font().pointSizeF(), title3.pointSizeF());
        EXPECT_EQ(plus->geometry().left() - figure->geometry().right() - 1, box.gap);
        EXPECT_EQ(plus->size(), QSize(14, 14)) << "the symbol's own frame";
        EXPECT_EQ(figure->palette().color(QPalette::Base).alpha(), 0) << "on the pill's wash";
    }
}

// The own shortcut's name stands 12 by 8 in a box of corners 8 on the cards'
// 6 % wash, which focus leaves as it is.
TEST_F(ParticipantScreen, TheShortcutNameBoxIsWashedWithCornersOf8)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    auto* field = Ui::find<QLineEdit>(screen, "shortcutName");
    EXPECT_EQ(field->textMargins(), QMargins(12, 8, 12, 8));
    auto* row = qobject_cast<FocusEntryRow*>(field->parentWidget());
    ASSERT_TRUE(row);
    const QColor washed = SectionLook::textTinted(*row, 0.06);
    EXPECT_EQ(row->fill(), washed);
    field->setFocus();
    Ui::settle();
    EXPECT_EQ(row->fill(), washed) << "focus leaves the wash";
    // 4 in from a corner lies on the wash inside corners of 8, outside round ends.
    const QImage drawn = row->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    EXPECT_EQ(drawn.pixelColor(QPoint(4, 4) * ratio), drawn.pixelColor(QPoint(4, row->height() / 2) * ratio));
}

// The own shortcut's Test is bordered and tinted with the theme's colour in
// either scheme, its words readable on its tint; the field's focus leaves it
// as it is (the owner's Test is the row's capsule), and a theme picked while
// it is shown tints it anew.
TEST_F(ParticipantScreen, TheShortcutTestIsBorderedInTheThemesColour)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        ui.env().theme.setTheme(VeyruneTheme::Classic, ThemeManager::Write::PublishOnly);
        const auto shared = ParticipantFixture::goal(ui.context(), me);
        ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
        showAtReadingSize(screen);
        Ui::typeInto(screen, "shortcutName", "Focus Mode");
        Ui::settle();
        const auto* test = Ui::find<FocusAwareButton>(screen, "shortcutTest");
        ASSERT_TRUE(test->isVisible());
        const QColor ground = screen.palette().color(QPalette::Window);
        const auto expectTinted = [&](VeyruneTheme theme) {
            SCOPED_TRACE(VeyruneThemes::rawValue(theme).toStdString());
            const FocusAwareButtonStyle look = test->buttonStyle();
            const QColor accent = VeyruneThemes::accentColor(theme, screen.palette());
            EXPECT_GT(look.unfocusedBackground.hslSaturation(), 0) << "a tint, not a grey";
            EXPECT_NEAR(look.unfocusedBackground.hslHue(), accent.hslHue(), 10);
            EXPECT_GE(ReadableColor::contrast(look.unfocusedForeground, look.unfocusedBackground), 4.5);
            ASSERT_TRUE(look.edge.isValid()) << "bordered";
            EXPECT_GE(ReadableColor::contrast(look.edge, ground), 3.0);
            EXPECT_EQ(look.focusedBackground, look.unfocusedBackground) << "focus leaves the tint";
            EXPECT_EQ(look.focusedForeground, look.unfocusedForeground);
        };
        expectTinted(VeyruneTheme::Classic);
        ui.env().theme.setTheme(VeyruneTheme::Forest, ThemeManager::Write::PublishOnly);
        Ui::settle();
        expectTinted(VeyruneTheme::Forest);
    }
}

// The own shortcut's Test stands after its name box, 8 apart, not inside the
// box behind a rule as the owner's does; and its switch is the system's
// highlight when on, not the owner's quiet gray.
TEST_F(ParticipantScreen, TheShortcutTestStandsBesideTheNameBoxAndTheSwitchIsTheSystems)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    Ui::typeInto(screen, "shortcutName", "Focus Mode");
    Ui::settle();
    auto* field = Ui::find<QLineEdit>(screen, "shortcutName");
    auto* box = qobject_cast<FocusEntryRow*>(field->parentWidget());
    ASSERT_TRUE(box);
    auto* test = Ui::find<FocusAwareButton>(screen, "shortcutTest");
    ASSERT_TRUE(test->isVisible());
    EXPECT_FALSE(box->isAncestorOf(test)) << "Test is not in the name's box";
    const QRect boxArea(box->mapTo(&screen, QPoint(0, 0)), box->size());
    const QRect testArea(test->mapTo(&screen, QPoint(0, 0)), test->size());
    EXPECT_EQ(testArea.left() - boxArea.right() - 1, 8) << "8 after the box";
    EXPECT_NEAR(testArea.center().y(), boxArea.center().y(), 1);
    EXPECT_FALSE(Ui::findWidget(screen, "shortcutTestRule")->isVisible()) << "no rule before Test";

    auto* toggle = Ui::find<QAbstractButton>(screen, "shortcutEnabled");
    ASSERT_TRUE(toggle->isChecked());
    const QImage drawn = toggle->grab().toImage();
    int most = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            most = std::max(most, drawn.pixelColor(x, y).hslSaturation());
    EXPECT_GT(most, 100) << "the highlight's colour, not a gray";
}

// On a shared goal the layout preview stands by the layout button it
// pictures, after the free space, where the owner's goal keeps it by the name.
TEST_F(ParticipantScreen, TheLayoutPreviewStandsByItsButton)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    auto* app = ui.context().create<LocalGoalAppRef>(QUuid::createUuid(), shared.goal->localId(),
        QStringLiteral("Music"), QStringLiteral("/usr/share/applications/org.gnome.Music.desktop"),
        QStringLiteral("org.gnome.Music.desktop"));
    app->setWindowLayout(QStringLiteral("leftHalf"));
    shared.goal->setGoalApps({ app });
    ASSERT_TRUE(ui.context().save().ok());
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);

    QWidget* apps = Ui::find(screen, "appsSection");
    const auto* preview = apps->findChild<WindowPositionPreview*>();
    ASSERT_NE(preview, nullptr);
    const QWidget* button = Ui::find(*apps, "layoutButton");
    EXPECT_EQ(button->geometry().left() - preview->geometry().right() - 1, 8)
        << "the preview stands by its button, not by the app's name";
}

// The category and tag menus' symbols on a shared goal are the theme's
// colour, readable on the page in either scheme, and a theme picked while
// the screen is shown colours them anew.
TEST_F(ParticipantScreen, TheMenuSymbolsAreInTheThemesColour)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        ui.env().theme.setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
        const auto shared = ParticipantFixture::goal(ui.context(), me);
        ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
        showAtReadingSize(screen);
        for (const VeyruneTheme theme : { VeyruneTheme::Ocean, VeyruneTheme::Forest }) {
            SCOPED_TRACE(VeyruneThemes::rawValue(theme).toStdString());
            ui.env().theme.setTheme(theme, ThemeManager::Write::PublishOnly);
            Ui::settle();
            const QColor accent = VeyruneThemes::accentColor(theme, screen.palette());
            for (const char* button : { "categoryMenuButton", "tagMenuButton" }) {
                SCOPED_TRACE(button);
                const QColor ink = symbolInk(*Ui::find<QToolButton>(screen, button));
                EXPECT_GT(ink.hslSaturation(), 40) << "a colour, not the text's grey";
                EXPECT_NEAR(ink.hslHue(), accent.hslHue(), 12);
                EXPECT_GE(ReadableColor::contrast(ink, screen.palette().color(QPalette::Window)), 3.0);
            }
        }
    }
}

// The magnifier and the role menu stand on round plates of the secondary colour at 0.1; the magnifier's
// glyph takes the theme's colour in either scheme, shaded to stand out from its plate.
TEST_F(ParticipantScreen, TheInvitationsSymbolsStandOnPlatesAndTheMagnifierTakesTheThemesColour)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        ui.env().theme.setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
        const auto shared = ParticipantFixture::goal(ui.context(), me);
        ParticipantGoalDetail screen(ui.env(), shared.goal->localId(),
            std::make_unique<MemoryPartners>(PartnerWords::participantGoal(),
                QList<PartnerLink> {
                    MemoryPartners::link("Maya Lindqvist", "maya@example.test", "participant") }));
        showAtReadingSize(screen);
        for (const char* name : { "inviteSearchButton", "inviteRole" }) {
            SCOPED_TRACE(name);
            auto* button = Ui::find<QToolButton>(screen, name);
            ASSERT_EQ(button->size(), QSize(28, 28));
            QWidget* row = button->parentWidget();
            const auto at = [&](QPoint point) { return Ui::pixel(*row, button->mapTo(row, point)); };
            const QColor plate = at(QPoint(14, 2));
            EXPECT_NE(plate, at(QPoint(1, 1))) << "a round plate: its corner shows the row";
            EXPECT_EQ(plate, at(QPoint(2, 14))) << "one plate all round";
            const QColor expected = ReadableColor::blend(
                at(QPoint(1, 1)), TextStyle::color(TextStyle::Color::Secondary, button->palette()), 0.1);
            EXPECT_LE(
                std::max({ std::abs(plate.red() - expected.red()), std::abs(plate.green() - expected.green()),
                    std::abs(plate.blue() - expected.blue()) }),
                2)
                << plate.name().toStdString() << " for " << expected.name().toStdString();
        }
        auto* search = Ui::find<QToolButton>(screen, "inviteSearchButton");
        const QColor ink = symbolInk(*search);
        const QColor accent = VeyruneThemes::accentColor(VeyruneTheme::Ocean, screen.palette());
        EXPECT_GT(ink.hslSaturation(), 40) << ink.name().toStdString() << ": a colour, not white";
        EXPECT_NEAR(ink.hslHue(), accent.hslHue(), 12);
        const QColor plate = Ui::pixel(*search->parentWidget(), search->geometry().topLeft() + QPoint(14, 2));
        EXPECT_GE(ReadableColor::contrast(ink, plate), 3.0);
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

// Today, Tomorrow and a day of the calendar store the own date and leave the
// popover open; Clear removes it and closes the popover.
TEST_F(ParticipantScreen, TheOwnDatePopoverStaysOpenUntilClear)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    const std::optional<QDateTime> before = shared.own->startDate();
    auto* chip = Ui::find<MenuChip>(screen, "startDateButton");
    EXPECT_EQ(chip->sizeHint().height(), chip->fontMetrics().height() + 24)
        << "the own date chip stands 12 above and below its date";
    Ui::click(screen, "startDateButton");
    ASSERT_TRUE(chip->isOpen());
    Ui::click(screen, "startDateTomorrow");
    Ui::settle();
    EXPECT_TRUE(chip->isOpen()) << "a quick pick leaves it open";
    ASSERT_TRUE(shared.own->startDate());
    EXPECT_NE(shared.own->startDate(), before) << "tomorrow is stored at once";
    Ui::click(screen, "startDateClear");
    Ui::settle();
    EXPECT_FALSE(chip->isOpen());
    EXPECT_FALSE(shared.own->startDate());
    EXPECT_TRUE(shared.goal->startDate()) << "the owner's stays";
}

// A cleared own date is shown cleared: the chip says there is none, not the
// owner's date, and no caption counts from the owner's date, on both cards.
TEST_F(ParticipantScreen, AClearedOwnDateShowsNoneOfTheOwnersDates)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    shared.goal->setStartDate(Clock::now().addDays(-40));
    shared.goal->setTargetDate(Clock::now().addDays(40));
    ASSERT_TRUE(ui.context().save().ok());
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    for (const QString& name : { QStringLiteral("startDate"), QStringLiteral("targetDate") }) {
        SCOPED_TRACE(name.toStdString());
        Ui::click(screen, name + QStringLiteral("Button"));
        Ui::click(screen, name + QStringLiteral("Clear"));
        Ui::settle();
        EXPECT_EQ(Ui::find<MenuChip>(screen, name + QStringLiteral("Button"))->text(), u"No date");
        EXPECT_FALSE(Ui::find(screen, name + QStringLiteral("Caption"))->isVisible())
            << "no line counts from the owner's date";
    }
    EXPECT_FALSE(shared.own->startDate());
    EXPECT_FALSE(shared.own->targetDate());
}

// The header's due block reads the participant's own target date alone: the
// owner's, with a blank own record, shows none.
TEST_F(ParticipantScreen, TheOwnersTargetDateAloneShowsNoDueBlock)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me, false);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    ASSERT_TRUE(shared.goal->targetDate());
    EXPECT_FALSE(Ui::find(screen, "headerDue")->isVisible());

    screen.state().dates().pickTarget(QDate(2026, 4, 12));
    Ui::settle();
    EXPECT_TRUE(Ui::find(screen, "headerDue")->isVisible()) << "the own date picked";
}

// Both own date popovers keep 12 round their picks, 10 more at the sides, and
// stand the quick picks, the calendar and Clear 16 apart.
TEST_F(ParticipantScreen, TheOwnDatePopoversStandTheirPicks16Apart)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    for (const auto& [card, title] :
        { std::pair { "startDate", "Start Date" }, { "targetDate", "Target Date" } }) {
        SCOPED_TRACE(card);
        const QString name = QString::fromLatin1(card);
        Ui::click(screen, name + QStringLiteral("Button"));
        auto* popover = screen.findChild<Popover*>(QString::fromLatin1(title));
        ASSERT_TRUE(popover && popover->isVisible());
        const QWidget* today = Ui::find(*popover, name + QStringLiteral("Today"));
        const QWidget* calendar = Ui::find(*popover, name + QStringLiteral("Calendar"));
        const QWidget* clear = Ui::find(*popover, name + QStringLiteral("Clear"));
        EXPECT_EQ(calendar->geometry().top() - today->geometry().bottom() - 1, 16);
        EXPECT_EQ(clear->geometry().top() - calendar->geometry().bottom() - 1, 16);
        EXPECT_EQ(popover->content()->contentsMargins(), QMargins(22, 12, 22, 12));
        popover->close();
        Ui::settle();
    }
}

// The date cards tell how the participant's own dates stand, not the owner's.
TEST_F(ParticipantScreen, TheDateCaptionsReadTheOwnDates)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
    showAtReadingSize(screen);
    auto* target = Ui::find<QLabel>(screen, "targetDateCaption");
    EXPECT_TRUE(target->isVisible());
    EXPECT_FALSE(target->text().startsWith(u"Overdue")) << "the copied target of 20 March lies ahead";

    screen.state().dates().pickTarget(QDate(2026, 2, 27));
    Ui::settle();
    EXPECT_TRUE(target->text().startsWith(u"Overdue by ")) << target->text().toStdString();
    EXPECT_EQ(shared.goal->targetDate()->date(), QDate(2026, 3, 20)) << "the owner's stays";
    auto* start = Ui::find<QLabel>(screen, "startDateCaption");
    EXPECT_FALSE(start->text().startsWith(u"Overdue")) << "under way: when it started";
    screen.state().status().select(QStringLiteral("todo"));
    Ui::settle();
    EXPECT_TRUE(start->text().startsWith(u"Overdue by ")) << "not started: the start of 1 March is due";
}

TEST_F(ParticipantScreen, OnlyRolesThatMayInviteSeeTheInvitationForm)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    for (const auto& [role, shown] : { std::pair { "editor", true }, std::pair { "mentor", true },
             std::pair { "viewer", false }, std::pair { "coach", false } }) {
        shared.goal->setPartnerRole(QString::fromLatin1(role));
        shared.goal->setPending(false);
        ASSERT_TRUE(ui.context().save().ok());
        ParticipantGoalDetail screen(ui.env(), shared.goal->localId());
        showAtReadingSize(screen);
        EXPECT_EQ(Ui::find(screen, "inviteButton")->isVisible(), shown) << role;
    }
}

TEST_F(ParticipantScreen, ThePartnersRolesReadAsStoredAndEveryRowNudges)
{
    const auto shared = ParticipantFixture::goal(ui.context(), me);
    ParticipantGoalDetail screen(ui.env(), shared.goal->localId(),
        std::make_unique<MemoryPartners>(PartnerWords::participantGoal(),
            QList<PartnerLink> { MemoryPartners::link("Maya Lindqvist", "maya@example.test", "participant"),
                MemoryPartners::link("Jonas Berg", "jonas@example.test", "coach") }));
    screen.resize(860, 1400);
    Ui::show(screen);
    const QString list = QStringLiteral("partnerList");
    ASSERT_TRUE(Ui::waitUntil([&] { return PaintedListDriver::rowNames(screen, list).size() == 2; }));
    EXPECT_EQ(PaintedListDriver::description(screen, list, "Maya Lindqvist"), "participant, active");
    EXPECT_EQ(PaintedListDriver::partNames(screen, list, "Jonas Berg"),
        (QStringList { "Jonas Berg", "coach, active", "Nudge Jonas Berg", "Remove Jonas Berg" }));

    // The role menu is a symbol alone: the chosen role is not shown on it.
    auto* role = Ui::find<QToolButton>(screen, "inviteRole");
    EXPECT_EQ(qobject_cast<MenuChip*>(role), nullptr);
    EXPECT_EQ(role->size(), QSize(28, 28));
    EXPECT_EQ(role->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QStringList roles;
    for (const QAction* action : role->menu()->actions())
        roles.append(action->text());
    EXPECT_EQ(roles, (QStringList { "Viewer", "Coach", "Participant" }));
    EXPECT_EQ(role->accessibleDescription(), "Participant");
    role->menu()->actions().at(1)->trigger();
    Ui::settle();
    EXPECT_EQ(role->accessibleDescription(), "Coach");

    // The feed ends each line with its time; the participant's view explains no roles.
    const auto shown = [&](const QString& text) -> QLabel* {
        for (QLabel* label : screen.findChildren<QLabel*>())
            if (label->text() == text && label->isVisible())
                return label;
        return nullptr;
    };
    ASSERT_TRUE(Ui::waitUntil([&] { return shown(QStringLiteral("25 minutes ago")) != nullptr; }));
    const QLabel* words = shown(QStringLiteral("Maya Lindqvist sent a nudge"));
    ASSERT_TRUE(words);
    const QRect wordsAt(words->mapTo(&screen, QPoint()), words->size());
    const QLabel* when = shown(QStringLiteral("25 minutes ago"));
    const QRect whenAt(when->mapTo(&screen, QPoint()), when->size());
    EXPECT_GT(whenAt.left(), wordsAt.right());
    EXPECT_LT(whenAt.top(), wordsAt.bottom());
    EXPECT_FALSE(Ui::find(screen, "rolePermissions")->isVisible());
}

TEST_F(ParticipantScreen, TheSharedHabitShowsTheOwnersStatusAndThePersonalLevels)
{
    const auto shared = ParticipantFixture::habit(ui.context(), me);
    ParticipantHabitDetail screen(ui.env(), shared.habit->localId());
    showAtReadingSize(screen);

    EXPECT_EQ(Ui::find<QLabel>(screen, "habitTitle")->text(), "Morning stretch");
    EXPECT_FALSE(Ui::find(screen, "editTitle")->isVisible()) << "the owner's title, with no own one to edit";
    const QLabel* ownerStatus = Ui::find<QLabel>(screen, "ownerStatus");
    EXPECT_EQ(ownerStatus->text(), "Active");
    // The owner's status stands 8 clear of its pill's ends and 4 above and below.
    EXPECT_EQ(ownerStatus->sizeHint(),
        ownerStatus->fontMetrics().size(Qt::TextSingleLine, "Active") + QSize(16, 8));
    const QStringList names = shownSectionNames(screen);
    EXPECT_EQ(names.mid(0, 6),
        (QStringList { "Banner", "Status", "Description", "Priority", "Difficulty", "StartDate" }));
    EXPECT_EQ(Ui::find<QLabel>(screen, "ownerDescription")->text(), shared.habit->desc().value_or(QString()))
        << "the owner's words, to read";
    EXPECT_EQ(screen.findChild<QWidget*>("descriptionEditor"), nullptr) << "nothing to type in";
    EXPECT_EQ(Ui::find<MenuChip>(screen, "startDateButton")->text(), "Not set") << "no own start date yet";

    // The owner's description has its card only while it holds text.
    struct Case
    {
        std::optional<QString> description;
        bool shown;
    };
    for (const Case& c : { Case { QString(), false }, Case { std::nullopt, false },
             Case { QStringLiteral(" "), true }, Case { QStringLiteral("Ten minutes"), true } }) {
        SCOPED_TRACE(c.description.value_or(QStringLiteral("(none)")).toStdString());
        shared.habit->setDesc(c.description);
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
        EXPECT_EQ(shownSectionNames(screen).contains("Description"), c.shown);
    }

    Ui::pressKey(screen, "prioritySlider", Qt::Key_Right);
    Ui::settle();
    EXPECT_EQ(shared.own->priority(), 8);
    EXPECT_TRUE(shared.own->pending());
    EXPECT_FALSE(shared.habit->priority());
    EXPECT_FALSE(shared.habit->pending());
}

// A shared habit tints its two levels with scales of its own, not the
// goal's: priority starts at purple, difficulty at gray then purple.
TEST_F(ParticipantScreen, TheSharedHabitsLevelsTakeTheHabitsOwnHues)
{
    const auto shared = ParticipantFixture::habit(ui.context(), me);
    ParticipantHabitDetail screen(ui.env(), shared.habit->localId());
    showAtReadingSize(screen);
    auto* priority = Ui::find<PrioritySliderView>(screen, "prioritySlider");
    auto* difficulty = Ui::find<PrioritySliderView>(screen, "difficultySlider");
    struct Case
    {
        int level;
        const char* priority;
        const char* difficulty;
    };
    for (const Case& c : { Case { 1, "purple", "gray" }, Case { 2, "gray", "purple" },
             Case { 3, "blue", "indigo" }, Case { 4, "cyan", "blue" }, Case { 5, "mint", "cyan" },
             Case { 6, "green", "mint" }, Case { 7, "yellow", "green" }, Case { 8, "orange", "yellow" },
             Case { 9, "pink", "orange" }, Case { 10, "red", "red" } }) {
        SCOPED_TRACE(c.level);
        priority->setValue(c.level);
        difficulty->setValue(c.level);
        EXPECT_EQ(priority->sliderColor(), ColorNames::colorFromName(QLatin1String(c.priority)));
        EXPECT_EQ(difficulty->sliderColor(), ColorNames::colorFromName(QLatin1String(c.difficulty)));
    }
    EXPECT_FALSE(shared.own->pending()) << "a level set by the program is no edit";
}

// The habit's categories, apps and partners are its owner's: the participant
// sees them, told so, with nothing to press.
TEST_F(ParticipantScreen, TheOwnersCardsOfASharedHabitAreOnlyShown)
{
    const auto shared = ParticipantFixture::habit(ui.context(), me);
    ParticipantHabitDetail screen(ui.env(), shared.habit->localId());
    screen.resize(860, 1600);
    Ui::show(screen);
    Ui::settle();

    EXPECT_EQ(Ui::find<QLabel>(*Ui::find(screen, "accountabilitySection"), "ownerNote")->text(),
        "Accountability partners are managed by the habit owner.");
    QWidget* categories = Ui::find(screen, "categoriesSection");
    EXPECT_TRUE(Ui::find(*categories, "chip_Health")->isVisible());
    EXPECT_EQ(categories->findChild<QWidget*>("removeChip_Health"), nullptr);
    EXPECT_FALSE(Ui::find(*categories, "newCategoryName")->isVisible());

    QWidget* apps = Ui::find(screen, "appsSection");
    ASSERT_TRUE(apps->isVisible());
    EXPECT_EQ(apps->findChild<QWidget*>("layoutName"), nullptr) << "the row names the app, nothing more";
    EXPECT_EQ(apps->findChild<WindowPositionPreview*>(), nullptr);
    EXPECT_EQ(apps->findChild<QWidget*>("layoutButton"), nullptr);
    EXPECT_EQ(apps->findChild<QWidget*>("removeApp"), nullptr);
    EXPECT_FALSE(Ui::find(*apps, "addApp")->isVisible());
    EXPECT_EQ(Ui::find<QLabel>(*apps, "appsOwnerNote")->text(), "Apps can only be added by the habit owner.");

    ui.context().remove(shared.app);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_FALSE(Ui::find(screen, "appsSection")->isVisible()) << "no apps, no card";
}

} // namespace
