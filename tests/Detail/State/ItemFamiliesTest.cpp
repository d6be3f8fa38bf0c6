#include "Support/UiTest.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "Veyrune/Detail/State/DetailItemOf.h"
#include "Veyrune/Detail/State/ItemAppsOf.h"
#include "Veyrune/Detail/State/ItemLinksOf.h"
#include "Veyrune/Models/HabitType.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ParticipantFamily.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <type_traits>

// Every family's item through the one face the detail sections use: each
// field a kind has is written and read back through DetailItem, each field it
// lacks answers nothing, and its links, applications and steps are made by
// the shared adapters.
namespace {

const QUuid owner = QUuid::fromString(QStringLiteral("{8a1e2c4d-0000-4000-8000-00000000000a}"));

template <typename F>
struct Case;

template <ItemKind K>
struct Case<ItemFamily<K>>
{
    using Family = ItemFamily<K>;
    using Item = typename Family::Item;
    static constexpr ItemKind kind = K;

    static Item* make(ModelContext& context)
    {
        const QUuid id = QUuid::createUuid();
        const QString title = QStringLiteral("Item");
        if constexpr (std::is_same_v<Item, LocalEvent> || std::is_same_v<Item, LocalAppointment>)
            return context.create<Item>(id, title, std::nullopt, std::nullopt, std::nullopt);
        else if constexpr (std::is_same_v<Item, LocalHabit>)
            return context.create<Item>(id, title, std::nullopt, HabitType::positive);
        else if constexpr (std::is_same_v<Item, LocalReminder>)
            return context.create<Item>(id, title, UiTest::now(), std::nullopt, std::nullopt);
        else
            return context.create<Item>(id, title, std::nullopt);
    }
};

template <ItemKind K>
struct Case<ParticipantFamily<K>>
{
    using Family = ParticipantFamily<K>;
    using Item = typename Family::Item;
    static constexpr ItemKind kind = K;

    static Item* make(ModelContext& context)
    {
        if constexpr (std::is_same_v<Item, LocalParticipantSettings>)
            return context.create<Item>(QUuid::createUuid(), QUuid::createUuid(), owner);
        else
            return context.create<Item>(QUuid::createUuid(), owner);
    }
};

// What each family's item holds, as the face reports it.
struct Fields
{
    bool title, description, status, priority, difficulty, startDate, targetDate, timeOfDay, targetDuration,
        repeats, steps, shortcut, series;
};

template <typename F>
Fields expectedFields();

template <>
Fields expectedFields<ItemFamily<ItemKind::goal>>()
{
    return { true, true, true, true, true, true, true, true, true, true, true, true, true };
}
template <>
Fields expectedFields<ItemFamily<ItemKind::task>>()
{
    return { true, true, true, true, true, true, true, true, true, true, true, true, true };
}
template <>
Fields expectedFields<ItemFamily<ItemKind::habit>>()
{
    return { true, true, false, true, true, true, false, true, false, false, false, true, false };
}
template <>
Fields expectedFields<ItemFamily<ItemKind::event>>()
{
    return { true, true, true, true, true, true, true, true, true, true, true, true, true };
}
template <>
Fields expectedFields<ItemFamily<ItemKind::appointment>>()
{
    return { true, true, true, true, true, true, true, true, true, true, true, true, true };
}
template <>
Fields expectedFields<ItemFamily<ItemKind::odyssey>>()
{
    // Its due date plays the target date's part.
    return { true, true, true, true, false, true, true, false, false, false, false, false, false };
}
template <>
Fields expectedFields<ItemFamily<ItemKind::reminder>>()
{
    return { true, true, true, true, false, false, true, false, false, true, false, false, true };
}
template <>
Fields expectedFields<ParticipantFamily<ItemKind::goal>>()
{
    return { true, true, true, true, true, true, true, true, true, true, false, true, true };
}
template <>
Fields expectedFields<ParticipantFamily<ItemKind::habit>>()
{
    return { false, false, false, true, true, true, false, false, false, false, false, true, false };
}

template <typename F>
class ItemFamilies : public UiTest
{
protected:
    using C = Case<F>;
    using Item = typename C::Item;

    ItemFamilies()
        : item(C::make(ui.context()))
        , face(*item, C::kind)
    { }

    Item* item;
    DetailItemOf<Item> face;
};

using Families = testing::Types<ItemFamily<ItemKind::goal>, ItemFamily<ItemKind::task>,
    ItemFamily<ItemKind::habit>, ItemFamily<ItemKind::event>, ItemFamily<ItemKind::appointment>,
    ItemFamily<ItemKind::odyssey>, ItemFamily<ItemKind::reminder>, ParticipantFamily<ItemKind::goal>,
    ParticipantFamily<ItemKind::habit>>;
TYPED_TEST_SUITE(ItemFamilies, Families);

TYPED_TEST(ItemFamilies, TheFaceReportsTheFieldsTheKindHas)
{
    const Fields expected = expectedFields<TypeParam>();
    DetailItem& face = this->face;
    EXPECT_EQ(face.kind(), Case<TypeParam>::kind);
    EXPECT_EQ(face.id(), this->item->localId());
    EXPECT_EQ(face.has(DetailField::description), expected.description);
    EXPECT_EQ(face.has(DetailField::status), expected.status);
    EXPECT_EQ(face.has(DetailField::priority), expected.priority);
    EXPECT_EQ(face.has(DetailField::difficulty), expected.difficulty);
    EXPECT_EQ(face.has(DetailField::startDate), expected.startDate);
    EXPECT_EQ(face.has(DetailField::targetDate), expected.targetDate);
    EXPECT_EQ(face.has(DetailField::timeOfDay), expected.timeOfDay);
    EXPECT_EQ(face.has(DetailField::targetDuration), expected.targetDuration);
    EXPECT_EQ(face.has(DetailField::repeats), expected.repeats);
    EXPECT_EQ(face.has(DetailField::steps), expected.steps);
    EXPECT_EQ(face.has(DetailField::shortcut), expected.shortcut);
    EXPECT_EQ(face.has(DetailField::series), expected.series);
}

TYPED_TEST(ItemFamilies, EachFieldIsWrittenAndReadBackAndAMissingOneAnswersNothing)
{
    const Fields has = expectedFields<TypeParam>();
    DetailItem& face = this->face;
    const QDateTime day = UiTest::now().addDays(3);

    face.setTitle(QStringLiteral("Renamed"));
    EXPECT_EQ(face.title(), has.title ? QStringLiteral("Renamed") : QString());
    face.setDescription(QStringLiteral("Why"));
    EXPECT_EQ(face.description(), has.description ? std::optional(QStringLiteral("Why")) : std::nullopt);
    face.setStatus(QStringLiteral("done"));
    EXPECT_EQ(face.status(), has.status ? std::optional(QStringLiteral("done")) : std::nullopt);
    face.setLevel(DetailItem::Level::priority, 7);
    EXPECT_EQ(
        face.level(DetailItem::Level::priority), has.priority ? std::optional<qint64>(7) : std::nullopt);
    face.setLevel(DetailItem::Level::difficulty, 3);
    EXPECT_EQ(
        face.level(DetailItem::Level::difficulty), has.difficulty ? std::optional<qint64>(3) : std::nullopt);
    face.setStartDate(day);
    EXPECT_EQ(face.times().startDate, has.startDate ? std::optional(day) : std::nullopt);
    face.setTargetDate(day);
    EXPECT_EQ(face.times().targetDate, has.targetDate ? std::optional(day) : std::nullopt);
    face.setTimeOfDay(QStringLiteral("evening"), std::nullopt, std::nullopt);
    EXPECT_EQ(
        face.times().timeOfDayType, has.timeOfDay ? std::optional(QStringLiteral("evening")) : std::nullopt);
    const TargetDuration::Stored target { 2, QStringLiteral("hours"), QStringLiteral("day"), std::nullopt };
    face.setTargetDuration(target);
    EXPECT_EQ(face.targetDuration().value, has.targetDuration ? std::optional<qint64>(2) : std::nullopt);
    RecurrenceFields rule;
    rule.enabled = true;
    rule.count = 2;
    rule.per = QStringLiteral("week");
    face.setRepeatRule(rule);
    EXPECT_EQ(face.repeatRule().count, has.repeats ? std::optional<qint64>(2) : std::nullopt);
    const QUuid series = QUuid::createUuid();
    face.setSeriesId(series);
    face.setOccurrenceIndex(4);
    EXPECT_EQ(face.seriesId(), has.series ? std::optional(series) : std::nullopt);
    EXPECT_EQ(face.occurrenceIndex(), has.series ? std::optional<qint64>(4) : std::nullopt);
    face.setShortcutName(QStringLiteral("Focus"));
    face.setShortcutEnabled(true);
    EXPECT_EQ(face.shortcutName(), has.shortcut ? std::optional(QStringLiteral("Focus")) : std::nullopt);
    EXPECT_EQ(face.shortcutEnabled(), has.shortcut);

    const auto step = face.addStep(this->ui.context(), QUuid::createUuid(), QStringLiteral("First"), 1);
    EXPECT_EQ(step.has_value(), has.steps);
    EXPECT_EQ(face.steps().size(), has.steps ? 1 : 0);
    if (step) {
        EXPECT_EQ(face.steps().first().title(), "First");
        EXPECT_EQ(face.steps().first().order(), 1);
    }

    face.stamp();
    EXPECT_TRUE(face.pending());
    EXPECT_EQ(face.updatedAt(), UiTest::now());
    EXPECT_TRUE(this->ui.context().save().ok());
}

TYPED_TEST(ItemFamilies, ARequiredStatusOrDateIsNotClearedAndAnOptionalOneIs)
{
    const Fields has = expectedFields<TypeParam>();
    DetailItem& face = this->face;
    const QDateTime day = UiTest::now().addDays(1);
    face.setStatus(QStringLiteral("in_progress"));
    face.setTargetDate(day);
    face.setStatus(std::nullopt);
    face.setTargetDate(std::nullopt);
    const bool required = std::is_same_v<typename TypeParam::Item, LocalReminder>;
    if (has.status) {
        EXPECT_EQ(face.status(), required ? std::optional(QStringLiteral("in_progress")) : std::nullopt);
    }
    if (has.targetDate) {
        EXPECT_EQ(face.times().targetDate, required ? std::optional(day) : std::nullopt);
    }
}

// The links and applications the shared sections make, for every kind that
// has them; events and appointments name the user who made them.
template <typename F>
class FamilyLinks : public ItemFamilies<F>
{ };

using LinkedFamilies = testing::Types<ItemFamily<ItemKind::goal>, ItemFamily<ItemKind::task>,
    ItemFamily<ItemKind::habit>, ItemFamily<ItemKind::event>, ItemFamily<ItemKind::appointment>,
    ItemFamily<ItemKind::odyssey>, ItemFamily<ItemKind::reminder>>;
TYPED_TEST_SUITE(FamilyLinks, LinkedFamilies);

TYPED_TEST(FamilyLinks, CategoriesTagsAndApplicationsLinkToTheItem)
{
    using F = TypeParam;
    ModelContext& context = this->ui.context();
    const QUuid id = this->item->localId();
    ItemLinksOf<F, LocalCategory> categories(context, id, owner);
    ItemLinksOf<F, LocalTag> tags(context, id, owner);
    const ItemLinks::Entry work = categories.create(QStringLiteral("Work"), QStringLiteral("blue"));
    const ItemLinks::Entry urgent = tags.create(QStringLiteral("urgent"), std::nullopt);
    categories.link(work.id);
    categories.link(work.id);
    tags.link(urgent.id);
    ASSERT_TRUE(context.save().ok());
    EXPECT_EQ(categories.linkedIds(), QSet<QUuid> { work.id });
    EXPECT_EQ(tags.linkedIds(), QSet<QUuid> { urgent.id });
    const QList<typename F::CategoryLink*> made = context.fetch<typename F::CategoryLink>().value();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first()->createdAt().has_value(), DetailKindRules<F::kind>::linksRecordCreation)
        << "a habit's and a reminder's links keep no time";
    categories.unlink(work.id);
    EXPECT_TRUE(categories.linkedIds().isEmpty());

    if constexpr (!std::is_void_v<typename F::App>) {
        ItemAppsOf<F> apps(context, id, owner);
        apps.add(this->face, QStringLiteral("Editor"), QStringLiteral("/usr/bin/editor"), std::nullopt);
        ASSERT_TRUE(context.save().ok());
        ASSERT_EQ(apps.apps().size(), 1);
        EXPECT_EQ(apps.apps().first().appName(), "Editor");
        EXPECT_EQ(F::apps(*this->item).size(), 1);
    }
    EXPECT_TRUE(context.save().ok());
}

TEST_F(UiTest, ADeletedCategoryOrTagLeavesNoLinkOfAnyKindBehind)
{
    ModelContext& context = ui.context();
    auto* goal = Case<ItemFamily<ItemKind::goal>>::make(context);
    auto* task = Case<ItemFamily<ItemKind::task>>::make(context);
    auto* habit = Case<ItemFamily<ItemKind::habit>>::make(context);
    auto* event = Case<ItemFamily<ItemKind::event>>::make(context);
    ItemLinksOf<ItemFamily<ItemKind::goal>, LocalCategory> goalCategories(context, goal->localId());
    ItemLinksOf<ItemFamily<ItemKind::task>, LocalCategory> taskCategories(context, task->localId());
    ItemLinksOf<ItemFamily<ItemKind::habit>, LocalTag> habitTags(context, habit->localId());
    ItemLinksOf<ItemFamily<ItemKind::event>, LocalTag> eventTags(context, event->localId(), owner);
    const ItemLinks::Entry work = goalCategories.create(QStringLiteral("Work"), std::nullopt);
    const ItemLinks::Entry home = goalCategories.create(QStringLiteral("Home"), std::nullopt);
    const ItemLinks::Entry urgent = habitTags.create(QStringLiteral("urgent"), std::nullopt);
    goalCategories.link(work.id);
    taskCategories.link(work.id);
    taskCategories.link(home.id);
    habitTags.link(urgent.id);
    eventTags.link(urgent.id);
    ASSERT_TRUE(context.save().ok());

    goalCategories.removeEntry(work.id);
    eventTags.removeEntry(urgent.id);
    ASSERT_TRUE(context.save().ok());
    EXPECT_TRUE(goalCategories.linkedIds().isEmpty());
    EXPECT_EQ(taskCategories.linkedIds(), QSet<QUuid> { home.id }) << "the task's other category stays";
    EXPECT_TRUE(habitTags.linkedIds().isEmpty());
    EXPECT_TRUE(eventTags.linkedIds().isEmpty());
    EXPECT_EQ(context.fetchCount<LocalCategory>().value(), 1);
    EXPECT_EQ(context.fetchCount<LocalTag>().value(), 0);
}

} // namespace
