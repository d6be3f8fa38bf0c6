#include "MonthWalk.h"

#include <algorithm>

void MonthWalk::laidOut(QList<Day> days, QDate entry)
{
    m_days = std::move(days);
    m_entry = entry;
    if (!m_focused)
        return;
    const qsizetype day = dayIndex(m_focused->day);
    if (day < 0) {
        m_focused.reset();
        m_focusedChip.reset();
        return;
    }
    const int chip = m_focusedChip ? int(m_days[day].chips.indexOf(*m_focusedChip)) : -1;
    focus({ m_focused->day, chip });
}

void MonthWalk::focus(const Stop& stop)
{
    m_focused = stop;
    const qsizetype day = dayIndex(stop.day);
    m_focusedChip.reset();
    if (day >= 0 && stop.chip >= 0 && stop.chip < m_days[day].chips.size())
        m_focusedChip = m_days[day].chips[stop.chip];
}

std::optional<MonthWalk::Stop> MonthWalk::entry() const
{
    if (m_days.isEmpty())
        return std::nullopt;
    const qsizetype day = dayIndex(m_entry);
    return Stop { m_days[std::max<qsizetype>(day, 0)].date, -1 };
}

std::optional<MonthWalk::Stop> MonthWalk::stepped(Step step) const
{
    const qsizetype day = m_focused ? dayIndex(m_focused->day) : -1;
    if (day < 0)
        return entry();
    const int chip = m_focused->chip;
    const int chips = int(m_days[day].chips.size());
    switch (step) {
    case Step::Down:
        if (chip + 1 < chips)
            return onDay(day, chip + 1);
        return day + 7 < m_days.size() ? onDay(day + 7, -1) : *m_focused;
    case Step::Up:
        if (chip >= 0)
            return onDay(day, chip - 1);
        return day >= 7 ? onDay(day - 7, int(m_days[day - 7].chips.size()) - 1) : *m_focused;
    case Step::Left:
        return day > 0 ? onDay(day - 1, chip) : *m_focused;
    case Step::Right:
        return day + 1 < m_days.size() ? onDay(day + 1, chip) : *m_focused;
    }
    return *m_focused;
}

qsizetype MonthWalk::dayIndex(QDate date) const
{
    const auto found
        = std::find_if(m_days.cbegin(), m_days.cend(), [&](const Day& day) { return day.date == date; });
    return found == m_days.cend() ? -1 : found - m_days.cbegin();
}

// A day's chip in the row asked for, its last where it has fewer.
MonthWalk::Stop MonthWalk::onDay(qsizetype day, int chip) const
{
    return { m_days[day].date, std::min(chip, int(m_days[day].chips.size()) - 1) };
}
