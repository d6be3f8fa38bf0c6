#include "GoalApply.h"

#include "GoalTables.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"

#include "Veyrune/Models/LinkKey.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

// The goal domain's catalogue as a pull brings it: categories, tags and the
// colours of kinds, the goals' links to them, and their removals.

using StoreRows::fetchAll;

void GoalApply::applyCategories(const QList<RemoteCategoryDTO>& rows)
{
    const auto rules = ApplyRules<LocalCategory, RemoteCategoryDTO>::of(
        GoalTables::categories(),
        [](const RemoteCategoryDTO& row) {
            return std::make_unique<LocalCategory>(row.id, row.name, row.colorHex, row.updatedAt);
        },
        [](LocalCategory& local, const RemoteCategoryDTO& row, bool) {
            local.setName(row.name);
            local.setColorHex(row.colorHex);
            local.setUpdatedAt(row.updatedAt);
        });
    rules.applyTo(m_context.modelContext, rows);
}

void GoalApply::applyTags(const QList<RemoteTagDTO>& rows)
{
    const auto rules = ApplyRules<LocalTag, RemoteTagDTO>::of(
        GoalTables::tags(),
        [](const RemoteTagDTO& row) {
            return std::make_unique<LocalTag>(row.id, row.name, std::nullopt, row.userId, row.updatedAt);
        },
        [](LocalTag& local, const RemoteTagDTO& row, bool) {
            local.setName(row.name);
            local.setUpdatedAt(row.updatedAt);
        });
    rules.applyTo(m_context.modelContext, rows);
}

void GoalApply::applyEntityTypeColors(const QList<RemoteEntityTypeColorDTO>& rows)
{
    const auto rules = ApplyRules<LocalEntityTypeColor, RemoteEntityTypeColorDTO>::of(
        GoalTables::kindColours(),
        [](const RemoteEntityTypeColorDTO& row) {
            auto color = std::make_unique<LocalEntityTypeColor>(row.entityType, row.colorHex);
            color->setLocalId(row.id);
            color->setUpdatedAt(row.updatedAt);
            return color;
        },
        [](LocalEntityTypeColor& local, const RemoteEntityTypeColorDTO& row, bool created) {
            if (created)
                return;
            local.setEntityType(row.entityType);
            local.setColorHex(row.colorHex);
            local.setUpdatedAt(row.updatedAt);
            local.setPending(false);
            local.setLastSyncedAt(Clock::now());
        });
    rules.applyTo(m_context.modelContext, rows);
}

void GoalApply::applyGoalTags(const QList<RemoteGoalTagDTO>& rows)
{
    addMissingLinks<LocalGoalTag>(
        m_context.modelContext, rows, &RemoteGoalTagDTO::goalId, &RemoteGoalTagDTO::tagId);
}

void GoalApply::applyGoalCategories(const QList<RemoteGoalCategoryDTO>& rows)
{
    addMissingLinks<LocalGoalCategory>(
        m_context.modelContext, rows, &RemoteGoalCategoryDTO::goalId, &RemoteGoalCategoryDTO::categoryId);
}

// After the live rows: the server never logs a key it holds a live row of.
void GoalApply::removeLoggedDeletions(const QList<LoggedDeletionDTO>& log)
{
    ModelContext& store = m_context.modelContext;
    const auto byId = [](const QString& key) {
        const QUuid id = QUuid::fromString(key);
        return id.isNull() ? QVariant() : QVariant::fromValue(id);
    };
    const auto byLink = [](const QString& key) {
        const QList<QUuid> ids = LinkKey::parse(key);
        return ids.size() == 2 ? QVariant(LinkKey::compose({ ids[0], ids[1] })) : QVariant();
    };
    const auto byText = [](const QString& key) { return QVariant(key); };
    removeLoggedRows<LocalGoalTag>(store, log, u"goal_tags", QStringLiteral("compoundId"), byLink);
    removeLoggedRows<LocalGoalCategory>(store, log, u"goal_categories", QStringLiteral("compoundId"), byLink);
    removeLoggedRows<LocalCategory>(store, log, u"categories", QStringLiteral("localId"), byId);
    removeLoggedRows<LocalTag>(store, log, u"tags", QStringLiteral("localId"), byId);
    removeLoggedRows<LocalEntityTypeColor>(
        store, log, u"entity_type_colors", QStringLiteral("entityType"), byText);
    releaseLinksToNothing<LocalGoalCategory, LocalCategory>(log, u"categories");
    releaseLinksToNothing<LocalGoalTag, LocalTag>(log, u"tags");
}

// A category or tag deleted on another device while a goal here was linked
// to it: the deletion is its row's last change, the link gives way. Left
// standing it would name nothing, and the server refuses such a link at
// every sync. A link made here and not sent yet to a category or tag this
// store no longer holds gives way too, whenever that left.
template <typename Link, typename Target>
void GoalApply::releaseLinksToNothing(const QList<LoggedDeletionDTO>& log, QStringView table)
{
    ModelContext& store = m_context.modelContext;
    QSet<QUuid> removed;
    for (const LoggedDeletionDTO& line : log) {
        if (line.tableName == table)
            removed.insert(QUuid::fromString(line.rowKey));
    }
    QSet<QUuid> held;
    for (const Target* target : fetchAll<Target>(store))
        held.insert(target->localId());
    for (Link* link : fetchAll<Link>(store)) {
        if (held.contains(link->targetId()))
            continue;
        if (!removed.contains(link->targetId()) && !m_unsent.contains(*link))
            continue;
        Log::line(u"[Sync]", Log::Marker::Deletion,
            QStringLiteral("Link of goal %1 to %2 %3 removed with it")
                .arg(uuidText(link->goalId()), table, uuidText(link->targetId())));
        store.discardRecordedChange(link);
        store.remove(link);
    }
}
