#pragma once

#include "ItemLinks.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LinkFieldSet.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <type_traits>

// ItemLinks of one item over a link model (LocalGoalCategory, LocalTaskTag …)
// and its target (LocalCategory or LocalTag). Links of kinds that name their
// maker (events, appointments) are made in `userId`'s name.
template <typename Link, typename Target>
class ItemLinksOf final : public ItemLinks
{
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

    void link(const QUuid& targetId) override
    {
        if (!linkedIds().contains(targetId))
            FamilyRows::makeLink<Link>(m_context, m_itemId, targetId, m_userId);
    }

    void unlink(const QUuid& targetId) override
    {
        for (Link* link : linksOfItem()) {
            if (targetOf(*link) == targetId)
                m_context.remove(link);
        }
    }

    Entry create(const QString& name, const std::optional<QString>& colorHex) override
    {
        Target* made;
        if constexpr (std::is_same_v<Target, LocalCategory>)
            made = m_context.create<Target>(QUuid::createUuid(), name, colorHex, std::nullopt);
        else
            made = m_context.create<Target>(
                QUuid::createUuid(), name, std::nullopt, std::nullopt, std::nullopt);
        return entryOf(*made);
    }

    void recolor(const QUuid& id, const std::optional<QString>& colorHex) override
    {
        if constexpr (std::is_same_v<Target, LocalCategory>) {
            if (Target* target = targetWithId(id)) {
                target->setColorHex(colorHex);
                target->setUpdatedAt(Clock::now());
            }
        }
    }

    // The category or tag goes with its links to items of every kind; an item
    // that names the category as its own (a reminder's category) forgets it,
    // one that names another keeps it.
    void removeEntry(const QUuid& id) override
    {
        forEachFamily([&](auto family) {
            using Family = decltype(family);
            if constexpr (std::is_same_v<Target, LocalCategory>)
                forgetCategory<typename Family::Item>(id);
            using FamilyLink = std::conditional_t<std::is_same_v<Target, LocalCategory>,
                typename Family::CategoryLink, typename Family::TagLink>;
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

    static Entry entryOf(const Target& target)
    {
        if constexpr (std::is_same_v<Target, LocalCategory>)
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
