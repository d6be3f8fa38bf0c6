#pragma once

#include "DetailItemOf.h"
#include "ItemApps.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include "Veyrune/Models/FamilyRows.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

// ItemApps over a kind's item and app reference models, linked through the
// item family's app list. References of kinds that name their maker (events,
// appointments) are made in `userId`'s name.
template <typename Family>
class ItemAppsOf final : public ItemApps
{
public:
    using Ref = typename Family::App;

    ItemAppsOf(ModelContext& context, QUuid itemId, QUuid userId = {})
        : m_context(context)
        , m_itemId(itemId)
        , m_userId(userId)
    { }

    QList<AppRef> apps() override
    {
        const QString parentKey = Ref::entityDescription().property(Ref::ParentId).name;
        QList<AppRef> refs;
        for (Ref* ref : StoreRows::where<Ref>(m_context, Predicate::equal(parentKey, m_itemId)))
            refs.append(AppRef(ref));
        return refs;
    }

    bool canAdd() override
    {
        constexpr bool namesMaker
            = std::is_constructible_v<Ref, QUuid, QUuid, QUuid, QString, QString, std::optional<QString>>;
        return !namesMaker || !m_userId.isNull();
    }

    AppRef add(DetailItem& item, const QString& name, const QString& path,
        const std::optional<QString>& bundleIdentifier) override
    {
        Ref* ref = FamilyRows::makeApp<Ref>(m_context, m_itemId, m_userId, name, path, bundleIdentifier);
        if (auto* face = dynamic_cast<DetailItemOf<typename Family::Item>*>(&item)) {
            auto apps = Family::apps(face->item());
            apps.append(ref);
            Family::setApps(face->item(), apps);
        }
        return AppRef(ref);
    }

private:
    ModelContext& m_context;
    QUuid m_itemId;
    QUuid m_userId;
};
