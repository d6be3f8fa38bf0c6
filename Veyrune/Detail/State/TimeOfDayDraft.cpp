#include "TimeOfDayDraft.h"

#include "DetailState.h"
#include "PlanDates.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/ClockText.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

namespace {

// A custom window is two clock times; until the user sets them the drafts
// carry the hour alone, on the calendar's first day rather than today, so a
// window stored untouched says nothing about any day.
QDateTime hourAlone(int hour)
{
    const QDateTime at = LocalCalendar::at(QDate(1, 1, 1), QTime(hour, 0));
    return at.isValid() ? at : Clock::now();
}

} // namespace

TimeOfDayDraft::TimeOfDayDraft(DetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_customStart(hourAlone(9))
    , m_customEnd(hourAlone(17))
{
    m_state.watch<ItemTimes>(
        [](DetailItem& item) {
            ItemTimes times = item.times();
            times.startDate.reset();
            times.targetDate.reset();
            return times;
        },
        [this](const ItemTimes&) {
            if (!m_open)
                load();
        });
}

void TimeOfDayDraft::load()
{
    if (readStored())
        Q_EMIT changed();
}

bool TimeOfDayDraft::readStored()
{
    DetailItem* item = m_state.item();
    if (!item)
        return false;
    const ItemTimes times = item->times();
    const auto type = times.timeOfDayType ? TimeOfDay::fromRawValue(*times.timeOfDayType) : std::nullopt;
    m_selected = type.value_or(TimeOfDayType::morning);
    if (times.customStartTime)
        m_customStart = *times.customStartTime;
    if (times.customEndTime)
        m_customEnd = *times.customEndTime;
    return true;
}

void TimeOfDayDraft::setOpen(bool open)
{
    m_open = open;
    // Opening and closing start again from what is stored: a change made
    // elsewhere while the popover was open wins over a draft left unapplied,
    // and Apply never writes a choice the popover did not show.
    readStored();
    Q_EMIT changed();
}

void TimeOfDayDraft::choosePreset(TimeOfDayType type)
{
    m_selected = type;
    // Compared with what is stored, not with the marked row: an item with no
    // time of day marks Morning, and a user who picks that row means it to
    // be stored.
    DetailItem* item = m_state.item();
    if (item && item->times().timeOfDayType != TimeOfDay::rawValue(type))
        store();
    setOpen(false);
}

void TimeOfDayDraft::chooseCustom()
{
    const bool changedChoice = m_selected != TimeOfDayType::custom;
    m_selected = TimeOfDayType::custom;
    if (changedChoice)
        store();
    Q_EMIT changed();
}

void TimeOfDayDraft::setCustomStart(const QDateTime& time)
{
    m_customStart = time;
    Q_EMIT changed();
}

void TimeOfDayDraft::setCustomEnd(const QDateTime& time)
{
    m_customEnd = time;
    Q_EMIT changed();
}

void TimeOfDayDraft::apply()
{
    store();
    setOpen(false);
}

void TimeOfDayDraft::clear()
{
    m_state.edit([](DetailItem& item) { item.setTimeOfDay(std::nullopt, std::nullopt, std::nullopt); });
    setOpen(false);
}

void TimeOfDayDraft::store()
{
    const bool custom = m_selected == TimeOfDayType::custom;
    const QString raw = TimeOfDay::rawValue(m_selected);
    const auto start = custom ? std::optional<QDateTime>(m_customStart) : std::nullopt;
    const auto end = custom ? std::optional<QDateTime>(m_customEnd) : std::nullopt;
    m_state.edit([&](DetailItem& item) {
        item.setTimeOfDay(raw, start, end);
        const ItemTimes times = item.times();
        if (m_movesDates && times.startDate) {
            item.setStartDate(times.atStartHour(*times.startDate));
            PlanDates::moveTargetAfterStart(item);
        }
        if (timesMoved)
            timesMoved();
    });
}

QString TimeOfDayDraft::buttonLabel() const
{
    DetailItem* item = m_state.item();
    const auto raw = item ? item->times().timeOfDayType : std::nullopt;
    const auto type = raw ? TimeOfDay::fromRawValue(*raw) : std::nullopt;
    return type ? TimeOfDay::label(*type) : QStringLiteral("Select time");
}

QString TimeOfDayDraft::description() const
{
    DetailItem* item = m_state.item();
    if (!item)
        return {};
    const ItemTimes times = item->times();
    const auto type = times.timeOfDayType ? TimeOfDay::fromRawValue(*times.timeOfDayType) : std::nullopt;
    if (!type)
        return {};
    if (*type != TimeOfDayType::custom)
        return TimeOfDay::hint(*type);
    if (!times.customStartTime)
        return QStringLiteral("Custom time range");
    const HourCycle cycle = ClockText::hourCycle(m_state.env().defaults);
    const auto clock = [cycle](const QDateTime& time) { return ClockText::text(time, cycle); };
    // A sentence names one clock time ("at 5pm"): that is the time to show.
    if (!times.customEndTime)
        return QStringLiteral("At ") + clock(*times.customStartTime);
    return QStringLiteral("Between %1 and %2")
        .arg(clock(*times.customStartTime), clock(*times.customEndTime));
}
