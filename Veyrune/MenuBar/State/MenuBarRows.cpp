#include "Veyrune/MenuBar/State/MenuBarRows.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

QList<TimeBlockRow> blocksByStart(ModelContext& context)
{
    QList<TimeBlockRow> rows;
    const auto blocks = context.fetch<LocalTimeBlock>({ .predicate = {},
        .sortBy = { { QStringLiteral("startDate"), Qt::AscendingOrder } },
        .fetchLimit = {} });
    if (blocks)
        for (const LocalTimeBlock* block : *blocks)
            rows.append({ block->localId(), block->entityId(), block->entityType(), block->startDate(),
                block->endDate(), block->updatedAt() });
    return rows;
}

QHash<ItemKind, QList<std::optional<QDateTime>>> datedStarts(StoreReader& reader)
{
    QHash<ItemKind, QList<std::optional<QDateTime>>> starts;
    forEachFamily([&]<typename Family>(Family) {
        if constexpr (Family::dated) {
            // The starts alone, as values: every live item is looked at, none made an object.
            QList<std::optional<QDateTime>>& into = starts[Family::kind];
            const auto read = reader.readValues(Family::Item::entityDescription(),
                Predicate::isNull(QStringLiteral("deletedAt")), { QStringLiteral("startDate") },
                [&into](const QVariantList& row) {
                    into.append(
                        row.front().isNull() ? std::nullopt : std::optional(row.front().toDateTime()));
                });
            if (!read)
                into.clear();
        }
    });
    return starts;
}

} // namespace

MenuBarRows::MenuBarRows(ModelContext& context)
    : m_context(context)
{ }

const MenuBarRows::Rows& MenuBarRows::rows() const
{
    if (!m_rows) {
        QList<TimeBlockRow> blocks = blocksByStart(m_context);
        QSet<QUuid> named;
        named.reserve(blocks.size());
        for (const TimeBlockRow& block : blocks)
            named.insert(block.entityId);
        m_rows = Rows { std::move(blocks), MenuBarIndex::read(m_context, named),
            datedStarts(m_context.reader()) };
    }
    return *m_rows;
}
