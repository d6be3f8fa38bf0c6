#include "PendingDeletions.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Models/LinkKey.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QJsonArray>

namespace {

const std::array<QString, 4> kindNames { QStringLiteral("goalStep"), QStringLiteral("goalTag"),
    QStringLiteral("goalCategory"), QStringLiteral("odysseyItem") };

std::optional<PendingDeletions::Kind> kindNamed(const QString& name)
{
    for (std::size_t i = 0; i < kindNames.size(); ++i) {
        if (kindNames[i] == name)
            return PendingDeletions::Kind(i);
    }
    return std::nullopt;
}

QString describe(const PendingDeletions::Entry& entry)
{
    switch (entry.kind) {
    case PendingDeletions::Kind::goalStep:
        return QStringLiteral("step ") + uuidText(entry.id);
    case PendingDeletions::Kind::odysseyItem:
        return QStringLiteral("odyssey item ") + uuidText(entry.id);
    case PendingDeletions::Kind::goalTag:
    case PendingDeletions::Kind::goalCategory:
        break;
    }
    return QStringLiteral("link ") + LinkKey::compose({ entry.id, entry.targetId });
}

template <typename Link>
void removeLink(ModelContext& context, const PendingDeletions::Entry& entry)
{
    auto link = context.fetchUnique<Link>(LinkKey::compose({ entry.id, entry.targetId }));
    if (link && *link)
        context.remove(*link);
}

} // namespace

QList<PendingDeletions::Entry> PendingDeletions::entries() const
{
    QList<Entry> found;
    for (const QVariant& value : m_defaults.array(Key).value_or(QVariantList {})) {
        const QVariantMap map = value.toMap();
        const auto kind = kindNamed(map.value(QStringLiteral("kind")).toString());
        const QUuid id = QUuid::fromString(map.value(QStringLiteral("id")).toString());
        if (kind && !id.isNull())
            found.append({ *kind, id, QUuid::fromString(map.value(QStringLiteral("target")).toString()) });
    }
    return found;
}

void PendingDeletions::record(const Entry& entry)
{
    QList<Entry> all = entries();
    if (!all.contains(entry)) {
        all.append(entry);
        store(all);
    }
}

void PendingDeletions::forget(const Entry& entry)
{
    QList<Entry> all = entries();
    if (all.removeAll(entry) > 0)
        store(all);
}

void PendingDeletions::store(const QList<Entry>& entries)
{
    QVariantList list;
    for (const Entry& entry : entries)
        list.append(QVariantMap { { QStringLiteral("kind"), kindNames[std::size_t(entry.kind)] },
            { QStringLiteral("id"), uuidText(entry.id) },
            { QStringLiteral("target"), uuidText(entry.targetId) } });
    if (list.isEmpty())
        m_defaults.remove(Key);
    else
        m_defaults.set(Key, list);
}

QCoro::Task<BackendResult<void>> PendingDeletions::send(BackendClient& client, Entry entry)
{
    BackendResult<QJsonArray> done = QJsonArray();
    switch (entry.kind) {
    case Kind::goalStep:
    case Kind::odysseyItem:
        done = co_await client
                   .from(entry.kind == Kind::goalStep ? QStringLiteral("goal_steps")
                                                      : QStringLiteral("odyssey_items"))
                   .update(SoftDelete::at(Clock::now()).toJson())
                   .eq(QStringLiteral("id"), QVariant::fromValue(entry.id))
                   .select(QStringLiteral("id"))
                   .rows();
        break;
    case Kind::goalTag:
    case Kind::goalCategory: {
        const bool tag = entry.kind == Kind::goalTag;
        done = co_await client.from(tag ? QStringLiteral("goal_tags") : QStringLiteral("goal_categories"))
                   .remove()
                   .eq(QStringLiteral("goal_id"), QVariant::fromValue(entry.id))
                   .eq(tag ? QStringLiteral("tag_id") : QStringLiteral("category_id"),
                       QVariant::fromValue(entry.targetId))
                   .rows();
        break;
    }
    }
    if (!done) {
        Log::line(u"[Sync][ERROR]", {},
            QStringLiteral("Delete %1 on the server: %2").arg(describe(entry), done.error().description()));
        co_return done.error();
    }
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> PendingDeletions::deleteNow(BackendClient& client, Entry entry)
{
    record(entry);
    BackendResult<void> sent = co_await send(client, entry);
    if (sent)
        forget(entry);
    co_return sent;
}

QCoro::Task<BackendResult<void>> PendingDeletions::retry(BackendClient& client)
{
    for (const Entry& entry : entries()) {
        BackendResult<void> sent = co_await send(client, entry);
        if (sent)
            forget(entry);
        else if (sent.error().isUrlError())
            co_return sent;
    }
    co_return BackendResult<void> {};
}

void PendingDeletions::purgeReturned(ModelContext& context) const
{
    for (const Entry& entry : entries()) {
        switch (entry.kind) {
        case Kind::goalStep:
            if (auto step = context.fetchUnique<LocalStep>(entry.id); step && *step)
                context.remove(*step);
            break;
        case Kind::odysseyItem:
            if (auto item = context.fetchUnique<LocalOdysseyItem>(entry.id); item && *item)
                context.remove(*item);
            break;
        case Kind::goalTag:
            removeLink<LocalGoalTag>(context, entry);
            break;
        case Kind::goalCategory:
            removeLink<LocalGoalCategory>(context, entry);
            break;
        }
    }
}
