#include "UnavailableBlockStore.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Iso8601.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

const QString UnavailableBlockStore::BlocksKey = QStringLiteral("profile.unavailableBlocks");
const QString UnavailableBlockStore::StampsKey = QStringLiteral("profile.unavailableBlockStamps");

namespace {

constexpr QStringView Tag = u"[SyncService]";

// The stamp of a block kept before blocks had one: older than any edit.
QDateTime unstampedEdit()
{
    return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}

HabitUnavailableBlock blockOf(const RemoteUnavailableBlock& row)
{
    HabitUnavailableBlock block;
    block.id = row.id;
    block.label = row.label;
    block.startTime = row.startTime;
    block.endTime = row.endTime;
    block.days = row.days;
    return block;
}

qsizetype positionOf(const QList<HabitUnavailableBlock>& blocks, const QUuid& id)
{
    const auto found = std::find_if(
        blocks.cbegin(), blocks.cend(), [&id](const HabitUnavailableBlock& block) { return block.id == id; });
    return found == blocks.cend() ? -1 : found - blocks.cbegin();
}

} // namespace

std::optional<QList<HabitUnavailableBlock>> UnavailableBlockStore::blocks() const
{
    const std::optional<QByteArray> data = m_defaults.data(BlocksKey);
    return data ? HabitUnavailableBlock::decodeList(*data) : std::nullopt;
}

bool UnavailableBlockStore::holdsList() const
{
    return m_defaults.data(BlocksKey).has_value();
}

UnavailableBlockStore::Held UnavailableBlockStore::read() const
{
    Held held;
    held.blocks = blocks().value_or(QList<HabitUnavailableBlock> {});
    const QJsonArray stamps
        = QJsonDocument::fromJson(m_defaults.data(StampsKey).value_or(QByteArray())).array();
    for (const QJsonValue& value : stamps) {
        const QJsonObject object = value.toObject();
        const QUuid id = QUuid::fromString(object.value(QStringLiteral("id")).toString());
        const std::optional<QDateTime> updatedAt
            = Iso8601::parse(object.value(QStringLiteral("updatedAt")).toString());
        if (id.isNull() || !updatedAt)
            continue;
        held.stamps.insert(id,
            { *updatedAt, object.value(QStringLiteral("pending")).toBool(),
                object.value(QStringLiteral("deleted")).toBool() });
    }
    for (const HabitUnavailableBlock& block : std::as_const(held.blocks)) {
        Stamp& stamp = held.stamps[block.id];
        if (!stamp.updatedAt.isValid() || stamp.deleted)
            stamp = { unstampedEdit(), true, false };
    }
    // A stamp of a block neither kept nor deleted here belongs to nothing.
    for (auto it = held.stamps.begin(); it != held.stamps.end();) {
        if (!it->deleted && positionOf(held.blocks, it.key()) < 0)
            it = held.stamps.erase(it);
        else
            ++it;
    }
    return held;
}

void UnavailableBlockStore::write(const Held& held)
{
    QJsonArray stamps;
    for (auto it = held.stamps.cbegin(); it != held.stamps.cend(); ++it) {
        stamps.append(QJsonObject {
            { QStringLiteral("id"), uuidText(it.key()) },
            { QStringLiteral("updatedAt"), Iso8601::format(it->updatedAt, Iso8601::Fraction::Milliseconds) },
            { QStringLiteral("pending"), it->pending },
            { QStringLiteral("deleted"), it->deleted },
        });
    }
    const QByteArray stampData = QJsonDocument(stamps).toJson(QJsonDocument::Compact);
    if (m_defaults.data(StampsKey) != stampData)
        m_defaults.set(StampsKey, stampData);
    const QByteArray blockData = HabitUnavailableBlock::encodeList(held.blocks);
    if (m_defaults.data(BlocksKey) != blockData)
        m_defaults.set(BlocksKey, blockData);
}

void UnavailableBlockStore::edit(const QList<HabitUnavailableBlock>& blocks)
{
    Held held = read();
    const QDateTime now = Clock::now();
    // Each edit of a block is later than the one before, even within one
    // millisecond: an answer for the earlier one must not clear the later.
    const auto stampEdit = [&held, &now](const QUuid& id, bool deleted) {
        Stamp& stamp = held.stamps[id];
        const QDateTime after = stamp.updatedAt.isValid() ? stamp.updatedAt.addMSecs(1) : now;
        stamp = { std::max(now, after), true, deleted };
    };
    for (const HabitUnavailableBlock& block : blocks) {
        const qsizetype old = positionOf(held.blocks, block.id);
        if (old < 0 || held.blocks[old] != block)
            stampEdit(block.id, false);
    }
    for (const HabitUnavailableBlock& block : std::as_const(held.blocks)) {
        if (positionOf(blocks, block.id) < 0)
            stampEdit(block.id, true);
    }
    held.blocks = blocks;
    write(held);
}

QList<UnavailableBlockChange> UnavailableBlockStore::changes() const
{
    const Held held = read();
    QList<UnavailableBlockChange> changes;
    for (const HabitUnavailableBlock& block : held.blocks) {
        const Stamp stamp = held.stamps.value(block.id);
        if (!stamp.pending)
            continue;
        UnavailableBlockChange change;
        change.id = block.id;
        change.label = block.label;
        change.startTime = block.startTime;
        change.endTime = block.endTime;
        change.days = block.days;
        change.updatedAt = stamp.updatedAt;
        changes.append(change);
    }
    for (auto it = held.stamps.cbegin(); it != held.stamps.cend(); ++it) {
        if (!it->deleted || !it->pending)
            continue;
        UnavailableBlockChange change;
        change.id = it.key();
        change.updatedAt = it->updatedAt;
        change.deletedAt = it->updatedAt;
        changes.append(change);
    }
    return changes;
}

void UnavailableBlockStore::accepted(const QList<UnavailableBlockChange>& sent)
{
    Held held = read();
    bool taken = false;
    for (const UnavailableBlockChange& change : sent) {
        const auto stamp = held.stamps.find(change.id);
        if (stamp == held.stamps.end() || !stamp->pending || stamp->updatedAt != change.updatedAt
            || stamp->deleted != change.deletedAt.has_value())
            continue;
        taken = true;
        // The server keeps the deletion now; this device needs no trace of it.
        if (stamp->deleted)
            held.stamps.erase(stamp);
        else
            stamp->pending = false;
    }
    // Nothing of it is here any more (the user signed out meanwhile): nothing is written.
    if (taken)
        write(held);
}

bool UnavailableBlockStore::merge(const QList<RemoteUnavailableBlock>& rows)
{
    Held held = read();
    const QList<HabitUnavailableBlock> before = held.blocks;
    QSet<QUuid> onServer;
    for (const RemoteUnavailableBlock& row : rows) {
        onServer.insert(row.id);
        const QDateTime edited = row.updatedAt.value_or(unstampedEdit());
        const auto stamp = held.stamps.constFind(row.id);
        // This device's unsent edit yields only to a later one.
        if (stamp != held.stamps.cend() && stamp->pending && stamp->updatedAt >= edited)
            continue;
        const qsizetype position = positionOf(held.blocks, row.id);
        if (row.deletedAt) {
            if (position >= 0) {
                Log::line(Tag, Log::Marker::Deletion,
                    QStringLiteral("Unavailable block %1 was deleted on another device")
                        .arg(uuidText(row.id)));
                held.blocks.removeAt(position);
            }
            held.stamps.remove(row.id);
            continue;
        }
        if (position >= 0)
            held.blocks[position] = blockOf(row);
        else
            held.blocks.append(blockOf(row));
        held.stamps.insert(row.id, { edited, false, false });
    }
    // A block the server has no row of, and this device has not changed, was
    // removed there for good.
    for (qsizetype position = held.blocks.size() - 1; position >= 0; --position) {
        const QUuid id = held.blocks[position].id;
        if (!onServer.contains(id) && !held.stamps.value(id).pending) {
            Log::line(Tag, Log::Marker::Deletion,
                QStringLiteral("Unavailable block %1 is no longer on the server").arg(uuidText(id)));
            held.blocks.removeAt(position);
            held.stamps.remove(id);
        }
    }
    write(held);
    return held.blocks != before;
}
