#include "SidebarListModel.h"

#include "CardPieces.h"
#include "MergedRows.h"
#include "SidebarLists.h"

#include "Veyrune/MainWindow/State/MainWindowQueries.h"
#include "Veyrune/Models/ItemFamily.h"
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

// How many runs of false the flags hold.
qsizetype runsOf(const std::vector<bool>& flags)
{
    qsizetype runs = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i] && (i == 0 || flags[i - 1]))
            ++runs;
    }
    return runs;
}

// The window's rows read from the store at most: a few screens around each place shown.
constexpr std::size_t HeldWindowRows = 4096;

} // namespace

SidebarListModel::SidebarListModel(SidebarLists& lists, Selection selection, QObject* parent)
    : QAbstractListModel(parent)
    , m_lists(lists)
    , m_selection(std::move(selection))
{ }

void SidebarListModel::selectionMoved()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), { SelectedRole });
}

int SidebarListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(qsizetype(m_rows.size()) + m_windowedRows);
}

SidebarListModel::Place SidebarListModel::placeOf(int row) const
{
    qsizetype skipped = 0;
    for (const Window& window : m_windows) {
        const qsizetype held = row - skipped;
        if (held < window.heldBefore)
            return { nullptr, held };
        if (held - window.heldBefore < window.rows->count())
            return { &window, held - window.heldBefore };
        skipped += window.rows->count();
    }
    return { nullptr, row - skipped };
}

int SidebarListModel::firstRowOf(const Window& window) const
{
    qsizetype before = window.heldBefore;
    for (const Window& earlier : m_windows) {
        if (&earlier == &window)
            break;
        before += earlier.rows->count();
    }
    return int(before);
}

const SidebarListModel::Row* SidebarListModel::windowRow(
    int row, const Window& window, qsizetype position) const
{
    if (const auto held = m_windowRows.find(row); held != m_windowRows.end())
        return &held->second;
    const MergedRows::Entry* entry = window.rows->at(position);
    if (!entry)
        return nullptr;
    PersistentModel* object = m_lists.queries().stored(entry->kind, entry->id);
    if (!object)
        return nullptr;
    const CombinedItem item = visitFamily(entry->kind, [object](auto family) {
        return CombinedItem(static_cast<typename decltype(family)::Item*>(object));
    });
    if (m_windowRows.size() >= HeldWindowRows)
        m_windowRows.clear();
    const SidebarSection& section = m_sections.at(window.section);
    Row made { RowType::item, window.section, position, keyOf(RowType::item, section, entry->id), item,
        item.updatedAt(), item.pending(), {} };
    return &m_windowRows.emplace(row, std::move(made)).first->second;
}

const SidebarListModel::Row* SidebarListModel::rowAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    const Place place = placeOf(row);
    return place.window ? windowRow(row, *place.window, place.index) : &m_rows[std::size_t(place.index)];
}

SidebarListModel::RowType SidebarListModel::rowType(int row) const
{
    const Place place = placeOf(row);
    return place.window || place.index >= qsizetype(m_rows.size()) ? RowType::item
                                                                   : m_rows.at(std::size_t(place.index)).type;
}

const SidebarSection& SidebarListModel::sectionOf(int row) const
{
    const Place place = placeOf(row);
    return m_sections.at(place.window ? place.window->section : m_rows.at(std::size_t(place.index)).section);
}

std::optional<CombinedItem> SidebarListModel::itemAt(int row) const
{
    const Row* at = rowAt(row);
    return at ? at->item : std::nullopt;
}

qsizetype SidebarListModel::positionInSection(int row) const
{
    const Place place = placeOf(row);
    return place.window ? place.index : m_rows.at(std::size_t(place.index)).position;
}

SidebarListModel::RowKey SidebarListModel::rowKey(int row) const
{
    const Place place = placeOf(row);
    if (!place.window)
        return place.index < qsizetype(m_rows.size()) ? m_rows.at(std::size_t(place.index)).key : RowKey {};
    const MergedRows::Entry* entry = row < rowCount() ? place.window->rows->at(place.index) : nullptr;
    return { RowType::item, m_sections.at(place.window->section).key, entry ? entry->id : QUuid() };
}

int SidebarListModel::namedRows() const
{
    qsizetype skipped = 0;
    for (const Window& window : m_windows) {
        if (window.rows->merged() < window.rows->count())
            return int(window.heldBefore + skipped + window.rows->merged());
        skipped += window.rows->count();
    }
    return rowCount();
}

std::vector<int> SidebarListModel::titleRows() const
{
    std::vector<int> rows;
    // A window's rows come before the held row its `heldBefore` reaches.
    qsizetype windowed = 0;
    auto window = m_windows.cbegin();
    for (std::size_t held = 0; held < m_rows.size(); ++held) {
        for (; window != m_windows.cend() && window->heldBefore <= qsizetype(held); ++window)
            windowed += window->rows->count();
        if (m_rows[held].type != RowType::item)
            rows.push_back(int(qsizetype(held) + windowed));
    }
    return rows;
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
    // A model with windows holds only header rows.
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const Row& at = m_rows[row];
        if (!at.item)
            continue;
        for (const auto& [kind, id] : chosen) {
            if (at.key.id == id && at.item->kind() == kind)
                return int(row);
        }
    }
    // The first of the kinds' selections in the list's order. An item is listed once, so
    // each is looked for in the windows from the shortest on (a window is merged as far
    // as the item), and a selection in a short list merges no long one.
    std::vector<int> found(chosen.size(), -1);
    std::vector<const Window*> shortestFirst;
    for (const Window& window : m_windows)
        shortestFirst.push_back(&window);
    std::stable_sort(shortestFirst.begin(), shortestFirst.end(),
        [](const Window* a, const Window* b) { return a->rows->count() < b->rows->count(); });
    int first = -1;
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        for (std::size_t w = 0; found[c] < 0 && w < shortestFirst.size(); ++w) {
            const qsizetype position = shortestFirst[w]->rows->positionOf(chosen[c].second, chosen[c].first);
            if (position >= 0)
                found[c] = firstRowOf(*shortestFirst[w]) + int(position);
        }
        if (found[c] >= 0 && (first < 0 || found[c] < first))
            first = found[c];
    }
    return first;
}

int SidebarListModel::rowOf(const QString& sectionKey, const QUuid& id) const
{
    const RowKey key { RowType::item, sectionKey, id };
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].key == key)
            return int(row);
    }
    for (const Window& window : m_windows) {
        if (m_sections.at(window.section).key != sectionKey)
            continue;
        const qsizetype position = window.rows->positionOf(id);
        if (position >= 0)
            return firstRowOf(window) + int(position);
    }
    return -1;
}

QVariant SidebarListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row* held = rowAt(index.row());
    if (!held)
        return {};
    const Row& row = *held;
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
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::ItemIsDropEnabled;
    if (rowType(index.row()) != RowType::item)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (sectionOf(index.row()).reorderable)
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
    const bool windowed = std::any_of(
        sections.cbegin(), sections.cend(), [](const SidebarSection& section) { return section.window; });
    if (windowed || !m_windows.empty())
        applyWindowed(std::move(sections), std::move(next));
    else {
        m_sections = std::move(sections);
        apply(std::move(next));
    }
    Q_EMIT headersChanged();
}

// A window's rows are not held, so which of them came, went or moved is not known:
// the view is told the rows are new, and finds the selection again among them.
void SidebarListModel::applyWindowed(QList<SidebarSection> sections, std::vector<Row> next)
{
    beginResetModel();
    m_windows.clear();
    m_windowedRows = 0;
    for (int s = 0; s < sections.size(); ++s) {
        if (!sections.at(s).window)
            continue;
        // The held rows of this section (its header) and those before it.
        const auto after
            = std::find_if(next.cbegin(), next.cend(), [s](const Row& row) { return row.section > s; });
        m_windows.push_back({ s, qsizetype(after - next.cbegin()), sections.at(s).window });
        m_windowedRows += sections.at(s).window->count();
    }
    m_windowRows.clear();
    m_sections = std::move(sections);
    m_rows = std::move(next);
    endResetModel();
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
    // The new rows that are old rows staying: every other one comes in.
    std::vector<bool> arrivesKept(next.size(), false);
    qsizetype staying = 0;
    for (std::size_t k = 0; k < keptOld.size(); ++k) {
        if (stable[k]) {
            stays[std::size_t(keptOld[k])] = true;
            arrivesKept[std::size_t(keptTargets[k])] = true;
            ++staying;
        }
    }
    const qsizetype changes = (qsizetype(m_rows.size()) - staying) + (qsizetype(next.size()) - staying);
    // Each run of rows that go or come is one notice the view follows at once: a pull's
    // many changes scattered over a long list are one reset, not a layout per run.
    if (changes > ResetThreshold || runsOf(stays) + runsOf(arrivesKept) > MostRuns) {
        reset(std::move(next));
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

    for (qsizetype i = 0; i < qsizetype(next.size());) {
        if (arrivesKept[std::size_t(i)]) {
            Row& incoming = next[std::size_t(i)];
            Row& current = m_rows[std::size_t(i)];
            const bool redraw = incoming.type != RowType::item || current.stamp != incoming.stamp
                || current.pending != incoming.pending;
            if (!redraw)
                incoming.card = current.card;
            current = std::move(incoming);
            if (redraw)
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < qsizetype(next.size()) && !arrivesKept[std::size_t(end)])
            ++end;
        beginInsertRows({}, int(i), int(end - 1));
        m_rows.insert(m_rows.begin() + i, std::make_move_iterator(next.begin() + i),
            std::make_move_iterator(next.begin() + end));
        endInsertRows();
        i = end;
    }
}

// The rows again at once; the cards of rows whose item did not change are kept.
void SidebarListModel::reset(std::vector<Row> next)
{
    QHash<RowKey, const Row*> old;
    old.reserve(qsizetype(m_rows.size()));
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
}

void SidebarListModel::invalidateCards()
{
    for (Row& row : m_rows)
        row.card.reset();
    for (auto& [position, row] : m_windowRows)
        row.card.reset();
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}
