#include "StoreListSource.h"

#include "Veyrune/MainWindow/Lists/SortKeys.h"
#include "Veyrune/Platform/Persistence/EntityDescription.h"
#include "Veyrune/Platform/Persistence/Predicate.h"
#include "Veyrune/Platform/Persistence/StoreReader.h"

#include <QDateTime>

#include <algorithm>
#include <memory>

namespace {

MergedRows::Key keyIn(StoreOrder order, qint64 rank, qint64 changedAt)
{
    switch (order) {
    case StoreOrder::mixedManual:
        return { rank, changedAt };
    case StoreOrder::ownManual:
        return { rank, -changedAt };
    case StoreOrder::newestFirst:
    case StoreOrder::alphabetical:
        break;
    }
    return { -changedAt, 0 };
}

// The list by its title's collation key. The merge walks its keys without reading them:
// alone in its merge, no other list's rows fall between its own.
MergedRows::Source alphabeticalSource(StoreReader& reader, const EntityDescription& entity, ItemKind kind,
    const Predicate& listed, qsizetype count)
{
    MergedRows::Source source;
    source.count = count;
    const QList<SortDescriptor> order { { QStringLiteral("title"), Qt::AscendingOrder, true },
        { QStringLiteral("updatedAt"), Qt::DescendingOrder } };
    source.read = [&reader, &entity, kind, listed, order](qsizetype offset, qsizetype limit) {
        std::vector<MergedRows::Head> heads;
        heads.reserve(std::size_t(limit));
        (void)reader.readValues(entity, listed, { QStringLiteral("localId") }, order, int(limit), int(offset),
            [&](const QVariantList& row) {
                heads.push_back({ { row[0].toUuid(), kind }, {} });
            });
        return heads;
    };
    source.keys = [count](qsizetype offset, qsizetype limit) {
        return std::vector<MergedRows::Key>(std::size_t(std::clamp<qsizetype>(count - offset, 0, limit)));
    };
    return source;
}

} // namespace

MergedRows::Source storeListSource(StoreReader& reader, const EntityDescription& entity, ItemKind kind,
    const Predicate& listed, StoreOrder order)
{
    constexpr qsizetype MarkRows = 64;
    const QString rank = QStringLiteral("manualRank");
    const QString changed = QStringLiteral("updatedAt");
    // A failed count lists nothing, as a failed fetch of the whole list would.
    const Result<int> counted = reader.keptCount(entity, listed);
    if (order == StoreOrder::alphabetical)
        return alphabeticalSource(reader, entity, kind, listed, counted.ok() ? *counted : 0);
    MergedRows::Source source;
    source.count = counted.ok() ? *counted : 0;
    struct Mark
    {
        qsizetype at = 0;
        std::pair<qint64, qint64> last;
        qsizetype ties = 0;
    };
    struct Part
    {
        Predicate predicate;
        bool ranked = false;
        Qt::SortOrder byChange = Qt::AscendingOrder;
        std::optional<qsizetype> count;
        std::vector<Mark> marks;
    };
    const Qt::SortOrder byChange
        = order == StoreOrder::mixedManual ? Qt::AscendingOrder : Qt::DescendingOrder;
    const auto part = [byChange](Predicate predicate, bool ranked) {
        Part made;
        made.predicate = std::move(predicate);
        made.ranked = ranked;
        made.byChange = byChange;
        return made;
    };
    auto parts = std::make_shared<std::vector<Part>>();
    if (order == StoreOrder::newestFirst)
        parts->push_back(part(listed, false));
    else {
        parts->push_back(part(listed && Predicate::isNotNull(rank), true));
        parts->push_back(part(listed && Predicate::isNull(rank), false));
    }
    // The part's rows from a note on, that row's ties included.
    const auto following = [rank, changed](const Part& part, const Mark& mark) {
        const QVariant at = QDateTime::fromMSecsSinceEpoch(mark.last.second, Qt::UTC);
        const Predicate byChange = part.byChange == Qt::AscendingOrder
            ? Predicate::greaterOrEqual(changed, at)
            : Predicate::lessOrEqual(changed, at);
        if (!part.ranked)
            return byChange;
        return Predicate::greaterOrEqual(rank, mark.last.first)
            && (Predicate::greater(rank, mark.last.first) || byChange);
    };
    // `count` rows of the part from `from`, each handed to `take` with its key; the ids
    // are read only when asked for.
    using Take = std::function<void(const QVariantList*, const MergedRows::Key&)>;
    const auto readPart = [&reader, &entity, order, rank, changed, following](
                              Part& part, qsizetype from, qsizetype count, bool withIds, const Take& take) {
        const auto after = std::upper_bound(part.marks.cbegin(), part.marks.cend(), from,
            [](qsizetype at, const Mark& mark) { return at < mark.at; });
        const std::optional<Mark> mark
            = after == part.marks.cbegin() ? std::nullopt : std::optional<Mark>(*std::prev(after));
        qsizetype position = mark ? mark->at : 0;
        std::optional<std::pair<qint64, qint64>> last;
        qsizetype ties = 0;
        if (mark) {
            last = mark->last;
            ties = mark->ties;
        }
        QList<SortDescriptor> sortBy { { changed, part.byChange } };
        if (part.ranked)
            sortBy.prepend({ rank, Qt::AscendingOrder });
        qsizetype got = 0;
        const auto reached
            = [&](std::optional<qint64> storedRank, qint64 changedAt, const QVariantList* row) {
                  const qint64 ranked = storedRank.value_or(SortKeys::unranked);
                  const std::pair<qint64, qint64> key { ranked, changedAt };
                  ties = last == key ? ties + 1 : 1;
                  last = key;
                  ++position;
                  if (position % MarkRows == 0 && (part.marks.empty() || part.marks.back().at < position))
                      part.marks.push_back({ position, key, ties });
                  if (position <= from)
                      return;
                  take(row, keyIn(order, ranked, changedAt));
                  ++got;
              };
        const Predicate predicate = mark ? part.predicate && following(part, *mark) : part.predicate;
        const int rows = int(from - position + count);
        // The keys alone come from the index without a sort of equal rows, which only the ids show.
        const auto read = withIds
            ? reader.readValues(entity, predicate, { QStringLiteral("localId"), rank, changed }, sortBy, rows,
                int(ties),
                [&](const QVariantList& row) {
                    reached(row[1].isNull() ? std::nullopt : std::optional<qint64>(row[1].toLongLong()),
                        row[2].toDateTime().toMSecsSinceEpoch(), &row);
                })
            : reader.readNumbers(entity, predicate, { rank, changed }, sortBy, rows, int(ties),
                StoreReader::Ties::anyOrder, [&](const std::vector<std::optional<qint64>>& row) {
                    reached(row[0], row[1].value_or(0), nullptr);
                });
        return read ? got : qsizetype(0);
    };
    // `limit` rows from `offset` over the parts in turn.
    const auto readRows
        = [parts, readPart](qsizetype offset, qsizetype limit, bool withIds, const Take& take) {
              qsizetype taken = 0;
              qsizetype start = 0;
              for (Part& part : *parts) {
                  const qsizetype wanted = limit - taken;
                  if (wanted <= 0)
                      break;
                  const qsizetype from = offset + taken - start;
                  if (part.count && from >= *part.count) {
                      start += *part.count;
                      continue;
                  }
                  const qsizetype asked = part.count ? std::min(wanted, *part.count - from) : wanted;
                  const qsizetype got = readPart(part, from, asked, withIds, take);
                  taken += got;
                  if (!part.count && got < asked)
                      part.count = from + got;
                  if (!part.count)
                      break;
                  start += *part.count;
              }
          };
    source.read = [readRows, kind](qsizetype offset, qsizetype limit) {
        std::vector<MergedRows::Head> heads;
        heads.reserve(std::size_t(limit));
        readRows(offset, limit, true, [&](const QVariantList* row, const MergedRows::Key& key) {
            heads.push_back({ { row->at(0).toUuid(), kind }, key });
        });
        return heads;
    };
    source.keys = [readRows](qsizetype offset, qsizetype limit) {
        std::vector<MergedRows::Key> keys;
        keys.reserve(std::size_t(limit));
        readRows(offset, limit, false,
            [&](const QVariantList*, const MergedRows::Key& key) { keys.push_back(key); });
        return keys;
    };
    return source;
}
