#include "Support/StoreFile.h"
#include "Support/UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Calendar/State/CalendarFilterPanelState.h"
#include "Veyrune/Calendar/State/CalendarFilters.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Theme/State/ColorNames.h"

#include <QSignalSpy>

#include <functional>

namespace {

// The filter panel's rules over a throw-away store, with no panel on screen.
class CalendarFilterPanelStateTest : public UiTest
{
protected:
    LocalCategory* category(const QString& name, std::optional<QString> colorHex)
    {
        auto* made = ui.context().create<LocalCategory>(QUuid::createUuid(), name, colorHex, std::nullopt);
        EXPECT_TRUE(ui.context().save().ok());
        return made;
    }
    LocalTag* tag(const QString& name)
    {
        auto* made
            = ui.context().create<LocalTag>(QUuid::createUuid(), name, std::nullopt, std::nullopt, now());
        EXPECT_TRUE(ui.context().save().ok());
        return made;
    }
    QList<LocalEntityTypeColor*> storedKindColors()
    {
        auto rows = ui.context().fetch<LocalEntityTypeColor>();
        return rows.ok() ? rows.value() : QList<LocalEntityTypeColor*> {};
    }

    LiveQuery<LocalCategory> categories { ui.context() };
    LiveQuery<LocalTag> tags { ui.context() };
    CalendarFilters filters;
    CalendarFilterPanelState state { ui.env(), filters, categories, tags };
};

TEST_F(CalendarFilterPanelStateTest, ListsTheCatalogWithEachCategorysColourAndFollowsIt)
{
    const LocalCategory* work = category(QStringLiteral("Work"), QStringLiteral("#FF0000"));
    category(QStringLiteral("Home"), std::nullopt);
    category(QStringLiteral("Garden"), QStringLiteral("leafy"));
    QSignalSpy catalogChanged(&state, &CalendarFilterPanelState::catalogChanged);

    const QList<CalendarFilterPanelState::Category> listed = state.categories();
    ASSERT_EQ(listed.size(), 3);
    QHash<QString, QColor> colors;
    for (const CalendarFilterPanelState::Category& row : listed)
        colors.insert(row.name, row.color);
    EXPECT_EQ(colors.value(QStringLiteral("Work")), QColor(Qt::red));
    // Without a colour that reads, a category is gray.
    const QColor gray = ColorNames::colorFromName(QStringLiteral("gray"));
    EXPECT_EQ(colors.value(QStringLiteral("Home")), gray);
    EXPECT_EQ(colors.value(QStringLiteral("Garden")), gray);
    EXPECT_TRUE(std::any_of(listed.cbegin(), listed.cend(),
        [&](const CalendarFilterPanelState::Category& row) { return row.id == work->localId(); }));
    EXPECT_TRUE(state.tags().isEmpty());

    const LocalTag* urgent = tag(QStringLiteral("Urgent"));
    EXPECT_GE(catalogChanged.count(), 1);
    ASSERT_EQ(state.tags().size(), 1);
    EXPECT_EQ(state.tags().constFirst().id, urgent->localId());
    EXPECT_EQ(state.tags().constFirst().name, "Urgent");
}

// Each section's choices, over what is listed: a box ticks what is shown,
// Deselect All switches off every listed row (or kind), Select All none.
struct SectionCase
{
    const char* name;
    std::function<void(CalendarFilterPanelState&)> hideEvery;
    std::function<void(CalendarFilterPanelState&)> showEvery;
    // What the section hides once every row is switched off.
    int everyHidden;
};

class Sections : public CalendarFilterPanelStateTest, public testing::WithParamInterface<SectionCase>
{ };

TEST_P(Sections, SwitchOffEveryListedRowAndBackOn)
{
    category(QStringLiteral("Work"), std::nullopt);
    category(QStringLiteral("Home"), std::nullopt);
    tag(QStringLiteral("Urgent"));
    const SectionCase& c = GetParam();

    c.hideEvery(state);
    EXPECT_EQ(filters.activeFilterCount(), c.everyHidden);
    c.showEvery(state);
    EXPECT_EQ(filters.activeFilterCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Sections,
    testing::Values(SectionCase { "kinds", &CalendarFilterPanelState::hideEveryKind,
                        &CalendarFilterPanelState::showEveryKind,
                        int(CalendarFilterSelection::entityTypeNames().size()) },
        SectionCase { "categories", &CalendarFilterPanelState::hideEveryCategory,
            &CalendarFilterPanelState::showEveryCategory, 2 },
        SectionCase {
            "tags", &CalendarFilterPanelState::hideEveryTag, &CalendarFilterPanelState::showEveryTag, 1 }),
    [](const testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

// The filters hold what is switched off, the panel ticks what is shown.
TEST_F(CalendarFilterPanelStateTest, AnUntickedCategoryOrTagIsSwitchedOffInTheFilters)
{
    const QUuid work = category(QStringLiteral("Work"), std::nullopt)->localId();
    const QUuid urgent = tag(QStringLiteral("Urgent"))->localId();
    EXPECT_TRUE(state.isCategoryShown(work));
    EXPECT_TRUE(state.isTagShown(urgent));

    state.setCategoryShown(work, false);
    state.setTagShown(urgent, false);
    EXPECT_EQ(filters.selectedCategoryIds(), QSet<QUuid> { work });
    EXPECT_EQ(filters.selectedTagIds(), QSet<QUuid> { urgent });
    EXPECT_FALSE(state.isCategoryShown(work));
    EXPECT_FALSE(state.isTagShown(urgent));

    state.setCategoryShown(work, true);
    EXPECT_TRUE(filters.selectedCategoryIds().isEmpty());
}

TEST_F(CalendarFilterPanelStateTest, APickedColourIsStoredForTheNextSyncAndShown)
{
    LocalCategory* work = category(QStringLiteral("Work"), QStringLiteral("#FF0000"));
    EXPECT_EQ(state.kindColors().entityTypeColor(QStringLiteral("Task")),
        defaultEntityTypeColor(QStringLiteral("Task")));
    QSignalSpy kindColorsChanged(&state, &CalendarFilterPanelState::kindColorsChanged);

    state.pickKindColor(QStringLiteral("Task"), QColor(0x12, 0x34, 0x56));
    EXPECT_GE(kindColorsChanged.count(), 1);
    EXPECT_EQ(state.kindColors().entityTypeColor(QStringLiteral("Task")), QColor(0x12, 0x34, 0x56));
    const QList<LocalEntityTypeColor*> stored = storedKindColors();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]->entityType(), "task");
    EXPECT_EQ(stored[0]->colorHex(), "#123456");
    EXPECT_TRUE(stored[0]->pending());

    state.pickCategoryColor(work->localId(), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(work->colorHex(), "#008000");
    EXPECT_EQ(state.categories().constFirst().color, QColor(0x00, 0x80, 0x00));
    EXPECT_FALSE(ui.context().hasChanges());
}

// A cancelled pick, a category gone meanwhile and a refused save change nothing; only the refusal is told.
TEST_F(CalendarFilterPanelStateTest, APickThatCannotBeStoredChangesNothing)
{
    LocalCategory* work = category(QStringLiteral("Work"), QStringLiteral("#FF0000"));
    int toasts = 0;
    QObject::connect(&ui.notifications(), &AppNotices::toastRequested, &state, [&] { ++toasts; });

    state.pickKindColor(QStringLiteral("Task"), QColor());
    state.pickCategoryColor(work->localId(), QColor());
    state.pickCategoryColor(QUuid::createUuid(), Qt::green);
    EXPECT_TRUE(storedKindColors().isEmpty());
    EXPECT_EQ(work->colorHex(), "#FF0000");
    EXPECT_EQ(toasts, 0);

    RefusedSaves refused(ui.container().path());
    state.pickKindColor(QStringLiteral("Task"), Qt::green);
    state.pickCategoryColor(work->localId(), Qt::green);
    EXPECT_EQ(toasts, 2);
    EXPECT_TRUE(storedKindColors().isEmpty());
    EXPECT_EQ(work->colorHex(), "#FF0000");
    EXPECT_FALSE(ui.context().hasChanges());
}

} // namespace
