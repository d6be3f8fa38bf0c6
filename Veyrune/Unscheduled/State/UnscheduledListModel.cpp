#include "UnscheduledListModel.h"

#include "UnscheduledPanelState.h"

#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <algorithm>

UnscheduledListModel::UnscheduledListModel(
    UnscheduledPanelState& panel, ModelContext& context, QObject* parent)
    : QAbstractListModel(parent)
    , m_panel(panel)
    , m_context(context)
{ }

void UnscheduledListModel::follow()
{
    if (m_follows)
        return;
    m_follows = true;
    connect(&m_panel, &UnscheduledPanelState::itemsChanged, this, &UnscheduledListModel::sync);
    sync();
}

bool UnscheduledListModel::Row::showsAs(const Row& other) const
{
    return title == other.title && kindText == other.kindText && iconName == other.iconName
        && color == other.color && isStep == other.isStep && priority == other.priority
        && difficulty == other.difficulty && durationMinutes == other.durationMinutes
        && timeOfDay == other.timeOfDay && supportsBlocks == other.supportsBlocks;
}

// The stored length when it is one of the choices, else the default.
UnscheduledListModel::Row UnscheduledListModel::rowOf(const UnscheduledItem& item, const QColor& color) const
{
    Row row { item, item.id(), item.title(), item.typeLabel(), item.iconName(), color, item.isStep(),
        item.priority(), item.difficulty(), m_panel.defaultDurationMinutes(), item.timeOfDay(),
        item.supportsBlocks() };
    if (const auto parent = item.parentTitle())
        row.kindText += QStringLiteral(" • ") + *parent;
    if (const auto stored = item.durationMinutes(); stored && durationOptions().contains(*stored))
        row.durationMinutes = *stored;
    return row;
}

void UnscheduledListModel::sync()
{
    const QList<UnscheduledItem>& items = m_panel.items();
    // A kind's colour is the user's or the kind's own; categories do not colour these rows.
    const CalendarColors colors = CalendarColors::read({}, m_context);
    QHash<QString, QColor> kindColors;
    std::vector<Row> fresh;
    fresh.reserve(std::size_t(items.size()));
    QHash<QUuid, int> freshAt;
    freshAt.reserve(items.size());
    for (const UnscheduledItem& item : items) {
        const QString kind = item.colorType();
        auto color = kindColors.constFind(kind);
        if (color == kindColors.cend())
            color = kindColors.insert(kind, colors.entityTypeColor(kind));
        freshAt.insert(item.id(), int(fresh.size()));
        fresh.push_back(rowOf(item, *color));
    }
    removeLeft(freshAt);
    reorder(freshAt);
    insertAndUpdate(fresh);
}

// Runs of rows whose items left the list go from the last run to the first.
void UnscheduledListModel::removeLeft(const QHash<QUuid, int>& freshAt)
{
    for (int last = int(m_rows.size()) - 1; last >= 0; --last) {
        if (freshAt.contains(m_rows[std::size_t(last)].id))
            continue;
        int first = last;
        while (first > 0 && !freshAt.contains(m_rows[std::size_t(first - 1)].id))
            --first;
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first;
    }
}

// The rows that stay take the new order (a new sort, a date that moved an item).
void UnscheduledListModel::reorder(const QHash<QUuid, int>& freshAt)
{
    const auto before = [&freshAt](const Row& a, const Row& b) { return freshAt[a.id] < freshAt[b.id]; };
    if (std::is_sorted(m_rows.cbegin(), m_rows.cend(), before))
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order(m_rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(),
        [&](int a, int b) { return before(m_rows[std::size_t(a)], m_rows[std::size_t(b)]); });
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newRowOf(m_rows.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        newRowOf[std::size_t(order[at])] = int(at);
        sorted.push_back(std::move(m_rows[std::size_t(order[at])]));
    }
    m_rows = std::move(sorted);
    const QModelIndexList kept = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(kept.size());
    for (const QModelIndex& index : kept)
        moved.append(index.isValid() ? this->index(newRowOf[std::size_t(index.row())]) : QModelIndex());
    changePersistentIndexList(kept, moved);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The rows left are in the new order now: a new item stands wherever the
// next one kept is not, and a kept one takes what its item shows now.
void UnscheduledListModel::insertAndUpdate(std::vector<Row>& fresh)
{
    int at = 0;
    int changedFrom = -1;
    const auto flush = [this, &changedFrom](int end) {
        if (changedFrom >= 0)
            changed(changedFrom, end - 1);
        changedFrom = -1;
    };
    for (std::size_t next = 0; next < fresh.size();) {
        if (at < int(m_rows.size()) && m_rows[std::size_t(at)].id == fresh[next].id) {
            Row& kept = m_rows[std::size_t(at)];
            const bool differs = !kept.showsAs(fresh[next]);
            fresh[next].splitCount = kept.supportsBlocks == fresh[next].supportsBlocks ? kept.splitCount : 1;
            kept = std::move(fresh[next]);
            if (differs && changedFrom < 0)
                changedFrom = at;
            else if (!differs)
                flush(at);
            ++at;
            ++next;
            continue;
        }
        flush(at);
        std::size_t end = next;
        while (
            end < fresh.size() && (at >= int(m_rows.size()) || fresh[end].id != m_rows[std::size_t(at)].id))
            ++end;
        const int count = int(end - next);
        beginInsertRows({}, at, at + count - 1);
        m_rows.insert(m_rows.begin() + at, std::make_move_iterator(fresh.begin() + qsizetype(next)),
            std::make_move_iterator(fresh.begin() + qsizetype(end)));
        endInsertRows();
        at += count;
        next = end;
    }
    flush(at);
}

void UnscheduledListModel::changed(int first, int last)
{
    Q_EMIT dataChanged(index(first), index(last));
}

int UnscheduledListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant UnscheduledListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    const auto optional
        = [](const std::optional<qint64>& value) { return value ? QVariant::fromValue(*value) : QVariant(); };
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.title;
    case IdRole:
        return row.id;
    case KindTextRole:
        return row.kindText;
    case IconRole:
        return row.iconName;
    case ColorRole:
        return row.color;
    case IsStepRole:
        return row.isStep;
    case PriorityRole:
        return optional(row.priority);
    case DifficultyRole:
        return optional(row.difficulty);
    case DurationRole:
        return QVariant::fromValue(row.durationMinutes);
    case DurationTextRole:
        return formatDuration(row.durationMinutes);
    case TimeOfDayTextRole:
        return timeOfDayText(row.timeOfDay);
    case SupportsBlocksRole:
        return row.supportsBlocks;
    case SplitCountRole:
        return QVariant::fromValue(row.splitCount);
    case SplitTextRole:
        return splitText(row.splitCount);
    default:
        return {};
    }
}

QHash<int, QByteArray> UnscheduledListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({ { IdRole, "id" }, { KindTextRole, "kindText" }, { IconRole, "icon" },
        { ColorRole, "color" }, { IsStepRole, "isStep" }, { PriorityRole, "priority" },
        { DifficultyRole, "difficulty" }, { DurationRole, "duration" }, { DurationTextRole, "durationText" },
        { TimeOfDayTextRole, "timeOfDayText" }, { SupportsBlocksRole, "supportsBlocks" },
        { SplitCountRole, "splitCount" }, { SplitTextRole, "splitText" } });
    return names;
}

void UnscheduledListModel::chooseDuration(int row, qint64 minutes)
{
    Row& chosen = m_rows[std::size_t(row)];
    chosen.durationMinutes = minutes;
    changed(row, row);
    // The save's refresh may take the row away: the item is copied first.
    const UnscheduledItem item = chosen.item;
    m_panel.updateDuration(item, minutes);
}

void UnscheduledListModel::chooseTimeOfDay(int row, std::optional<TimeOfDayType> value)
{
    Row& chosen = m_rows[std::size_t(row)];
    chosen.timeOfDay = value;
    changed(row, row);
    m_panel.updateTimeOfDay(chosen.item, value);
}

void UnscheduledListModel::chooseSplit(int row, qint64 count)
{
    Row& chosen = m_rows[std::size_t(row)];
    if (!chosen.supportsBlocks)
        return;
    chosen.splitCount = std::clamp<qint64>(count, 1, MaxSplit);
    changed(row, row);
}

DraggableCalendarEvent UnscheduledListModel::payload(int row) const
{
    const Row& dragged = m_rows[std::size_t(row)];
    return { dragged.item.typeKey(), dragged.id, dragged.title, Clock::now(), false, false,
        dragged.durationMinutes, dragged.splitCount >= 2 ? std::optional(dragged.splitCount) : std::nullopt };
}

QString UnscheduledListModel::formatDuration(qint64 minutes)
{
    if (minutes <= 59)
        return QStringLiteral("%1m").arg(minutes);
    if (minutes % 60 != 0)
        return QStringLiteral("%1h").arg(double(minutes) / 60.0, 0, 'f', 1);
    return QStringLiteral("%1h").arg(minutes / 60);
}

QList<qint64> UnscheduledListModel::durationOptions()
{
    return { 15, 30, 45, 60, 90, 120 };
}

QList<TimeOfDayType> UnscheduledListModel::timeOfDayOptions()
{
    return { TimeOfDayType::earlyMorning, TimeOfDayType::morning, TimeOfDayType::afternoon,
        TimeOfDayType::evening, TimeOfDayType::night, TimeOfDayType::lateNight };
}

QString UnscheduledListModel::timeOfDayText(std::optional<TimeOfDayType> value)
{
    return value ? TimeOfDay::label(*value) : QStringLiteral("Not Set");
}

QString UnscheduledListModel::splitText(qint64 count)
{
    return count == 1 ? QStringLiteral("No Split") : QStringLiteral("%1 Blocks").arg(count);
}
