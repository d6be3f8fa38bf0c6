#include "Support/UiTest.h"

#include "Veyrune/Detail/Sections/ChipSection.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Detail/State/DetailSections.h"
#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/ItemLinksOf.h"
#include "Veyrune/Detail/State/LinkChipsState.h"
#include "Veyrune/Models/HabitType.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>

// The category and tag menus of every kind's chip card, over a saved item of
// that kind with its state made the way the kind's screen makes it.
namespace {

class ChipMenu : public UiTest
{
protected:
    template <typename Item>
    Item* savedItem()
    {
        const QUuid id = QUuid::createUuid();
        const QString title = QStringLiteral("Item");
        Item* item = nullptr;
        if constexpr (std::is_same_v<Item, LocalEvent> || std::is_same_v<Item, LocalAppointment>)
            item = ui.context().create<Item>(id, title, std::nullopt, std::nullopt, std::nullopt);
        else if constexpr (std::is_same_v<Item, LocalHabit>)
            item = ui.context().create<Item>(id, title, std::nullopt, HabitType::positive);
        else if constexpr (std::is_same_v<Item, LocalReminder>)
            item = ui.context().create<Item>(id, title, now(), std::nullopt, std::nullopt);
        else
            item = ui.context().create<Item>(id, title, std::nullopt);
        EXPECT_TRUE(ui.context().save().ok());
        return item;
    }

    // The card `section` of a new item of `kind`, shown, its menu open.
    Popover& openMenu(ItemKind kind, const SectionInfo& section, LinkChipsState::Kind list,
        const std::function<void(QUuid item)>& linkBeforeOpening = {})
    {
        visitFamily(kind, [&](auto family) {
            using Family = decltype(family);
            const QUuid id = savedItem<typename Family::Item>()->localId();
            const QUuid user = DetailState::userOf(ui.env()).value_or(QUuid());
            state = std::make_unique<DetailState>(
                ui.env(), kind, id, DetailState::lookupOf<typename Family::Item>(kind));
            std::unique_ptr<ItemLinks> links;
            if (list == LinkChipsState::Kind::categories)
                links = std::make_unique<ItemLinksOf<Family, LocalCategory>>(ui.context(), id, user);
            else
                links = std::make_unique<ItemLinksOf<Family, LocalTag>>(ui.context(), id, user);
            if (linkBeforeOpening)
                linkBeforeOpening(id);
            chips = std::make_unique<LinkChipsState>(*state, list, std::move(links));
        });
        EXPECT_TRUE(ui.context().save().ok());
        card = std::make_unique<ChipSection>(section, *chips, ui.env().theme, ui.prompter);
        card->load();
        card->resize(600, 400);
        Ui::show(*card);
        Ui::click(*card, list == LinkChipsState::Kind::categories ? "categoryMenuButton" : "tagMenuButton");
        EXPECT_TRUE(Ui::waitUntil([&] { return card->menu()->isVisible(); }));
        return *card->menu();
    }

    template <typename T>
    static T* named(const Popover& menu, const QString& name)
    {
        for (T* widget : menu.findChildren<T*>()) {
            if constexpr (std::is_same_v<T, QLabel>) {
                if (widget->text() == name)
                    return widget;
            } else if (widget->accessibleName() == name)
                return widget;
        }
        return nullptr;
    }

    std::unique_ptr<DetailState> state;
    std::unique_ptr<LinkChipsState> chips;
    std::unique_ptr<ChipSection> card;
};

} // namespace

// The heading of the list of every category or tag keeps its kind's room
// below its words: a habit's 4 in both menus, a task's 4 in its category
// menu; the others' lists stand right under it, 34 further down as every
// block of the menu.
TEST_F(ChipMenu, TheHeadingOfEveryEntryKeepsItsKindsRoomAboveTheList)
{
    const struct
    {
        ItemKind kind;
        const char* section;
        int room;
    } cases[] = {
        { ItemKind::goal, "Categories", 0 },
        { ItemKind::goal, "Tags", 0 },
        { ItemKind::task, "Categories", 4 },
        { ItemKind::task, "Tags", 0 },
        { ItemKind::habit, "Categories", 4 },
        { ItemKind::habit, "Tags", 4 },
        { ItemKind::event, "Categories", 0 },
        { ItemKind::event, "Tags", 0 },
        { ItemKind::appointment, "Categories", 0 },
        { ItemKind::appointment, "Tags", 0 },
        { ItemKind::reminder, "Categories", 0 },
        { ItemKind::reminder, "Tags", 0 },
    };
    int checked = 0;
    for (const ItemKind kind : ItemKinds::allCases()) {
        for (const SectionInfo& section : DetailSections::of(kind)) {
            const bool categories = section.key.name() == DetailSections::Name::categories;
            if (!categories && section.key.name() != DetailSections::Name::tags)
                continue;
            SCOPED_TRACE((ItemKinds::title(kind) + u' ' + section.key.name()).toStdString());
            const auto expected = std::find_if(std::begin(cases), std::end(cases), [&](const auto& c) {
                return c.kind == kind && section.key.name() == QLatin1String(c.section);
            });
            ASSERT_NE(expected, std::end(cases)) << "every kind's menu has its case";
            Popover& menu = openMenu(
                kind, section, categories ? LinkChipsState::Kind::categories : LinkChipsState::Kind::tags);
            const QString all = categories ? QStringLiteral("All Categories") : QStringLiteral("All Tags");
            const QLabel* heading = named<QLabel>(menu, all);
            const QScrollArea* list = named<QScrollArea>(menu, all);
            ASSERT_TRUE(heading && list);
            const int wordsEnd = heading->y() + heading->contentsRect().bottom() + 1;
            EXPECT_EQ(list->y() - wordsEnd, 34 + expected->room);
            menu.hide();
            card.reset();
            ++checked;
        }
    }
    EXPECT_EQ(checked, int(std::size(cases)));
}

// A category's colour rings its swatch in both lists of the menu whatever
// form its text takes: another client may write the six digits without "#"
// or in lower case. A text that is not a colour rings none.
TEST_F(ChipMenu, AStoredColourRingsItsSwatchInBothListsWhateverItsForm)
{
    const struct
    {
        const char* stored;
        const char* ringed;
    } cases[] = {
        { "#FF3B30", "red" },
        { "FF3B30", "red" },
        { "#ff3b30", "red" },
        { " 8E8E93 ", "gray" },
        { "red", nullptr },
        { "#FF3B3", nullptr },
        { "", nullptr },
    };
    const auto section = DetailSections::find(ItemKind::goal, DetailSections::Name::categories);
    ASSERT_TRUE(section);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Popover& menu = openMenu(ItemKind::goal, *section, LinkChipsState::Kind::categories, [&](QUuid item) {
            auto* races = ui.context().create<LocalCategory>(
                QUuid::createUuid(), QStringLiteral("Races"), QString::fromLatin1(c.stored), std::nullopt);
            ui.context().create<LocalGoalCategory>(item, races->localId(), std::nullopt);
        });
        ASSERT_TRUE(named<QScrollArea>(menu, QStringLiteral("Manage Categories")));
        for (const char* list : { "Manage Categories", "All Categories" }) {
            SCOPED_TRACE(list);
            QStringList ringed;
            for (const QToolButton* swatch :
                named<QScrollArea>(menu, QLatin1String(list))->findChildren<QToolButton*>())
                if (swatch->objectName().startsWith(u"swatch_") && swatch->isChecked())
                    ringed.append(swatch->objectName().mid(7));
            EXPECT_EQ(ringed, c.ringed ? QStringList { c.ringed } : QStringList());
        }
        menu.hide();
        card.reset();
        chips.reset();
        state.reset();
        for (LocalGoalCategory* link : ui.context().fetch<LocalGoalCategory>().value())
            ui.context().remove(link);
        for (LocalCategory* category : ui.context().fetch<LocalCategory>().value())
            ui.context().remove(category);
        ASSERT_TRUE(ui.context().save().ok());
    }
}
