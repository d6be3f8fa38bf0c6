#include "SidebarListModel.h"

#include "CardPieces.h"
#include "SidebarLists.h"

#include "Veyrune/Models/ItemKind.h"

#include <QHash>

#include <algorithm>

namespace {

// The positions (in `values`) of one longest strictly increasing run.
std::vector<bool> longestIncreasing(const std::vector<qsizetype>& values)
{
    std::vector<qsizetype> tails; // position in `values` of the smallest tail of each length
    std::vector<qsizetype> previous(values.size(), -1);
    for (qsizetype i = 0; i < qsizetype(values.size()); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
            [&values](qsizetype tail, qsizetype value) { return values[tail] < value; });
        if (at != tails.begin())
            previous[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(values.size(), false);
    for (qsizetype i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[i])
        kept[i] = true;
    return kept;
}

SidebarListModel::RowKey keyOf(
    SidebarListModel::RowType type, const SidebarSection& section, const QUuid& id = {})
{
    return { type, section.key, id };
}

} // namespace

SidebarListModel::SidebarListModel(SidebarLists& lists, Selection selection, QObject* parent)
    : QAbstractListModel(parent)
    , m_lists(lists)
    , m_selection(std::move(selection))
{ }

void SidebarListModel::selectionMoved()
{
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { SelectedRole });
}

int SidebarListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

SidebarListModel::RowType SidebarListModel::rowType(int row) const
{
    return m_rows.at(std::size_t(row)).type;
}

const SidebarSection& SidebarListModel::sectionOf(int row) const
{
    return m_sections.at(m_rows.at(std::size_t(row)).section);
}

std::optional<CombinedItem> SidebarListModel::itemAt(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return std::nullopt;
    return m_rows.at(std::size_t(row)).item;
}

qsizetype SidebarListModel::positionInSection(int row) const
{
    return m_rows.at(std::size_t(row)).position;
}

const SidebarListModel::RowKey& SidebarListModel::rowKey(int row) const
{
    return m_rows.at(std::size_t(row)).key;
}

// Each kind's selection is asked once, not per row, and a row is matched by its key: the list
// follows the selection after every block of rows a save moves, over lists of thousands.
int SidebarListModel::selectedRow() const
{
    std::vector<std::pair<ItemKind, QUuid>> chosen;
    for (const ItemKind kind : ItemKinds::allCases()) {
        if (const std::optional<QUuid> id = m_selection(kind))
            chosen.emplace_back(kind, *id);
    }
    if (chosen.empty())
        return -1;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const Row& at = m_rows[row];
        if (!at.item)
            continue;
        for (const auto& [kind, id] : chosen) {
            if (at.key.id == id && at.item->kind() == kind)
                return int(row);
        }
    }
    return -1;
}

int SidebarListModel::rowOf(const QString& sectionKey, const QUuid& id) const
{
    const RowKey key { RowType::item, sectionKey, id };
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].key == key)
            return int(row);
    }
    return -1;
}

QVariant SidebarListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row& row = m_rows.at(std::size_t(index.row()));
    const SidebarSection& section = m_sections.at(row.section);
    switch (role) {
    case RowTypeRole:
        return QVariant::fromValue(row.type);
    case SectionKeyRole:
        return section.key;
    case Qt::AccessibleTextRole:
        if (row.type == RowType::item && section.rows != SidebarSection::Rows::titles)
            return CardPieces::spokenName(data(index, CardRole).value<CardContent>());
        return data(index, Qt::DisplayRole);
    case Qt::DisplayRole:
        switch (row.type) {
        case RowType::header:
            return section.header;
        case RowType::groupTitle:
            return section.groupTitle;
        case RowType::item:
            return section.rows == SidebarSection::Rows::titles
                ? row.item->sortTitle()
                : data(index, CardRole).value<CardContent>().title;
        }
        break;
    case CardRole:
        if (!row.item)
            return {};
        if (!row.card)
            row.card = std::make_shared<const CardContent>(m_lists.cardOf(*row.item));
        return QVariant::fromValue(*row.card);
    case KindRole:
        return row.item ? QVariant::fromValue(row.item->kind()) : QVariant();
    case IdRole:
        return row.item ? QVariant::fromValue(row.item->id()) : QVariant();
    case SelectedRole:
        return row.item && m_selection(row.item->kind()) == row.item->id();
    default:
        break;
    }
    return {};
}

Qt::ItemFlags SidebarListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return Qt::ItemIsDropEnabled;
    const Row& row = m_rows.at(std::size_t(index.row()));
    if (row.type != RowType::item)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_sections.at(row.section).reorderable)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

std::vector<SidebarListModel::Row> SidebarListModel::rowsOf(const QList<SidebarSection>& sections) const
{
    std::vector<Row> rows;
    qsizetype count = 0;
    for (const SidebarSection& section : sections)
        count += 2 + section.items.size();
    rows.reserve(std::size_t(count));
    for (int s = 0; s < sections.size(); ++s) {
        const SidebarSection& section = sections.at(s);
        if (section.hasHeader())
            rows.push_back(
                { RowType::header, s, 0, keyOf(RowType::header, section), std::nullopt, {}, false, {} });
        if (!section.groupTitle.isEmpty())
            rows.push_back({ RowType::groupTitle, s, 0, keyOf(RowType::groupTitle, section), std::nullopt, {},
                false, {} });
        for (qsizetype i = 0; i < section.items.size(); ++i) {
            const CombinedItem& item = section.items.at(i);
            rows.push_back({ RowType::item, s, i, keyOf(RowType::item, section, item.id()), item,
                item.updatedAt(), item.pending(), {} });
        }
    }
    return rows;
}

void SidebarListModel::refresh()
{
    QList<SidebarSection> sections = m_lists.sections();
    std::vector<Row> next = rowsOf(sections);
    m_sections = std::move(sections);
    apply(std::move(next));
    Q_EMIT headersChanged();
}

void SidebarListModel::apply(std::vector<Row> next)
{
    QHash<RowKey, qsizetype> nextPosition;
    nextPosition.reserve(qsizetype(next.size()));
    for (qsizetype i = 0; i < qsizetype(next.size()); ++i)
        nextPosition.insert(next[std::size_t(i)].key, i);

    // The rows that stay where they are relative to each other: the longest
    // run of kept rows whose order the new list keeps. Every other row goes
    // (and comes back where it now belongs, if it is still listed).
    std::vector<qsizetype> keptOld;
    std::vector<qsizetype> keptTargets;
    for (qsizetype i = 0; i < qsizetype(m_rows.size()); ++i) {
        if (const auto found = nextPosition.constFind(m_rows[std::size_t(i)].key);
            found != nextPosition.cend()) {
            keptOld.push_back(i);
            keptTargets.push_back(*found);
        }
    }
    const std::vector<bool> stable = longestIncreasing(keptTargets);
    std::vector<bool> stays(m_rows.size(), false);
    qsizetype staying = 0;
    for (std::size_t k = 0; k < keptOld.size(); ++k) {
        if (stable[k]) {
            stays[std::size_t(keptOld[k])] = true;
            ++staying;
        }
    }
    const qsizetype changes = (qsizetype(m_rows.size()) - staying) + (qsizetype(next.size()) - staying);
    if (changes > ResetThreshold) {
        QHash<RowKey, const Row*> old;
        for (const Row& row : m_rows)
            old.insert(row.key, &row);
        for (Row& row : next) {
            const Row* before = old.value(row.key);
            if (before && before->stamp == row.stamp && before->pending == row.pending)
                row.card = before->card;
        }
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
        return;
    }

    for (qsizetype last = qsizetype(m_rows.size()) - 1; last >= 0;) {
        if (stays[std::size_t(last)]) {
            --last;
            continue;
        }
        qsizetype first = last;
        while (first > 0 && !stays[std::size_t(first - 1)])
            --first;
        beginRemoveRows({}, int(first), int(last));
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }

    for (qsizetype i = 0; i < qsizetype(next.size()); ++i) {
        Row& incoming = next[std::size_t(i)];
        if (i < qsizetype(m_rows.size()) && m_rows[std::size_t(i)].key == incoming.key) {
            Row& current = m_rows[std::size_t(i)];
            const bool redraw = incoming.type != RowType::item || current.stamp != incoming.stamp
                || current.pending != incoming.pending;
            if (!redraw)
                incoming.card = current.card;
            current = std::move(incoming);
            if (redraw)
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            continue;
        }
        beginInsertRows({}, int(i), int(i));
        m_rows.insert(m_rows.begin() + i, std::move(incoming));
        endInsertRows();
    }
}

void SidebarListModel::invalidateCards()
{
    for (Row& row : m_rows)
        row.card.reset();
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}
