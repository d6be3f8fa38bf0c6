#include "UnscheduledListModel.h"

#include "UnscheduledPanelState.h"

#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <algorithm>

UnscheduledListModel::UnscheduledListModel(
    UnscheduledPanelState& panel, ModelContext& context, QObject* parent)
    : KeyedListModel(parent)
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

bool UnscheduledListRow::showsAs(const UnscheduledListRow& other) const
{
    return title == other.title && kindText == other.kindText && iconName == other.iconName
        && color == other.color && isStep == other.isStep && priority == other.priority
        && difficulty == other.difficulty && durationMinutes == other.durationMinutes
        && timeOfDay == other.timeOfDay && supportsBlocks == other.supportsBlocks;
}

// The stored length when it is one of the choices, else the default.
void UnscheduledListRow::keepChoicesOf(const UnscheduledListRow& kept)
{
    splitCount = kept.supportsBlocks == supportsBlocks ? kept.splitCount : 1;
}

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
    for (const UnscheduledItem& item : items) {
        const QString kind = item.colorType();
        auto color = kindColors.constFind(kind);
        if (color == kindColors.cend())
            color = kindColors.insert(kind, colors.entityTypeColor(kind));
        fresh.push_back(rowOf(item, *color));
    }
    changeTo(std::move(fresh));
}

QVariant UnscheduledListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = this->row(index.row());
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
    QHash<int, QByteArray> names = KeyedListModel::roleNames();
    names.insert({ { IdRole, "id" }, { KindTextRole, "kindText" }, { IconRole, "icon" },
        { ColorRole, "color" }, { IsStepRole, "isStep" }, { PriorityRole, "priority" },
        { DifficultyRole, "difficulty" }, { DurationRole, "duration" }, { DurationTextRole, "durationText" },
        { TimeOfDayTextRole, "timeOfDayText" }, { SupportsBlocksRole, "supportsBlocks" },
        { SplitCountRole, "splitCount" }, { SplitTextRole, "splitText" } });
    return names;
}

void UnscheduledListModel::chooseDuration(int row, qint64 minutes)
{
    Row& chosen = editRow(row);
    chosen.durationMinutes = minutes;
    changed(row, row);
    // The save's refresh may take the row away: the item is copied first.
    const UnscheduledItem item = chosen.item;
    m_panel.updateDuration(item, minutes);
}

void UnscheduledListModel::chooseTimeOfDay(int row, std::optional<TimeOfDayType> value)
{
    Row& chosen = editRow(row);
    chosen.timeOfDay = value;
    changed(row, row);
    m_panel.updateTimeOfDay(chosen.item, value);
}

void UnscheduledListModel::chooseSplit(int row, qint64 count)
{
    Row& chosen = editRow(row);
    if (!chosen.supportsBlocks)
        return;
    chosen.splitCount = std::clamp<qint64>(count, 1, MaxSplit);
    changed(row, row);
}

DraggableCalendarEvent UnscheduledListModel::payload(int row) const
{
    const Row& dragged = this->row(row);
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
