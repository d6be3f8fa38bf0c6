#pragma once

#include "ItemLinks.h"
#include "Veyrune/Detail/State/DetailKindRules.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include "Veyrune/Models/FamilyRows.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LinkFieldSet.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <type_traits>

// ItemLinks of one item of family F to its categories or its tags (`Target`
// is LocalCategory or LocalTag), over the family's link model. Links of kinds
// that name their maker (events, appointments) are made in `userId`'s name.
template <typename F, typename Target>
class ItemLinksOf final : public ItemLinks
{
    static constexpr bool categories = std::is_same_v<Target, LocalCategory>;
    using Link = std::conditional_t<categories, typename F::CategoryLink, typename F::TagLink>;
    static constexpr bool namesMaker
        = std::is_constructible_v<Link, QUuid, QUuid, QUuid, std::optional<QDateTime>>;

public:
    ItemLinksOf(ModelContext& context, QUuid itemId, QUuid userId = {})
        : m_context(context)
        , m_itemId(itemId)
        , m_userId(userId)
    { }

    QList<Entry> catalog() override
    {
        QList<Entry> entries;
        for (Target* target : StoreRows::where<Target>(m_context, Predicate::all()))
            entries.append(entryOf(*target));
        return entries;
    }

    QSet<QUuid> linkedIds() override
    {
        QSet<QUuid> ids;
        for (Link* link : linksOfItem())
            ids.insert(targetOf(*link));
        return ids;
    }

    bool canLink() override { return !namesMaker || !m_userId.isNull(); }

    void link(const QUuid& targetId) override
    {
        if (linkedIds().contains(targetId))
            return;
        FamilyRows::makeLink<Link>(m_context, m_itemId, targetId, m_userId,
            DetailKindRules<F::kind>::linksRecordCreation ? std::optional<QDateTime>(Clock::now())
                                                          : std::nullopt);
        if constexpr (categories && DetailKindRules<F::kind>::primaryCategoryFollowsLinks) {
            if (const Target* category = targetWithId(targetId))
                setOwnCategory(category->localId(), category->name());
        }
    }

    // Every link of the item to the target goes, not only the first: the chip
    // stands for the target, and a chip whose remove button left it standing
    // (a second link, made on another device) would look broken.
    void unlink(const QUuid& targetId) override
    {
        for (Link* link : linksOfItem()) {
            if (targetOf(*link) == targetId)
                m_context.remove(link);
        }
        if constexpr (categories && DetailKindRules<F::kind>::primaryCategoryFollowsLinks)
            setOwnCategory(std::nullopt, std::nullopt);
    }

    Entry create(const QString& name, const std::optional<QString>& colorHex) override
    {
        Target* made;
        if constexpr (categories)
            made = m_context.create<Target>(QUuid::createUuid(), name, colorHex, std::nullopt);
        else
            made = m_context.create<Target>(
                QUuid::createUuid(), name, std::nullopt, std::nullopt, std::nullopt);
        return entryOf(*made);
    }

    void recolor(const QUuid& id, const std::optional<QString>& colorHex) override
    {
        if constexpr (categories) {
            if (Target* target = targetWithId(id)) {
                target->setColorHex(colorHex);
                target->setUpdatedAt(Clock::now());
            }
        }
    }

    // The category or tag goes with its links to items of every kind; an item
    // that names the category as its own (a reminder's category) forgets it,
    // one that names another keeps it, unless it is this item and its own
    // category follows its links: any removal clears that.
    void removeEntry(const QUuid& id) override
    {
        if constexpr (categories && DetailKindRules<F::kind>::primaryCategoryFollowsLinks)
            setOwnCategory(std::nullopt, std::nullopt);
        forEachFamily([&](auto family) {
            using Family = decltype(family);
            if constexpr (categories)
                forgetCategory<typename Family::Item>(id);
            using FamilyLink
                = std::conditional_t<categories, typename Family::CategoryLink, typename Family::TagLink>;
            const QString targetKey = FamilyLink::entityDescription().property(FamilyLink::TargetId).name;
            for (FamilyLink* link : StoreRows::where<FamilyLink>(m_context, Predicate::equal(targetKey, id)))
                m_context.remove(link);
        });
        if (Target* target = targetWithId(id))
            m_context.remove(target);
    }

private:
    template <typename Item>
    void forgetCategory(const QUuid& id)
    {
        if constexpr (requires {
                          Item::CategoryId;
                          Item::CategoryName;
                      }) {
            for (Item* item :
                StoreRows::where<Item>(m_context, Predicate::equal(QStringLiteral("categoryId"), id))) {
                item->setCategoryId(std::nullopt);
                item->setCategoryName(std::nullopt);
                item->setUpdatedAt(Clock::now());
                item->setPending(true);
            }
        }
    }

    // The item's own category, beside its links: a change for the next push.
    void setOwnCategory(const std::optional<QUuid>& id, const std::optional<QString>& name)
    {
        auto found = m_context.fetchUnique<typename F::Item>(m_itemId);
        if (!found || !*found)
            return;
        typename F::Item& item = **found;
        item.setCategoryId(id);
        item.setCategoryName(name);
        item.setUpdatedAt(Clock::now());
        item.setPending(true);
    }

    static Entry entryOf(const Target& target)
    {
        if constexpr (categories)
            return { target.localId(), target.name(), target.colorHex() };
        else
            return { target.localId(), target.name(), std::nullopt };
    }

    static QUuid targetOf(const Link& link) { return link.value(Link::TargetId).template value<QUuid>(); }

    QList<Link*> linksOfItem()
    {
        const QString parentKey = Link::entityDescription().property(Link::ParentId).name;
        return StoreRows::where<Link>(m_context, Predicate::equal(parentKey, m_itemId));
    }

    Target* targetWithId(const QUuid& id)
    {
        auto found = m_context.fetchUnique<Target>(id);
        return found ? *found : nullptr;
    }

    ModelContext& m_context;
    QUuid m_itemId;
    QUuid m_userId;
};
