#include "PlanDates.h"

#include "DetailState.h"

#include <QTimeZone>

PlanDates::PlanDates(DetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_start(state, [](DetailItem& item) { return item.times().startDate; })
    , m_target(state, [](DetailItem& item) { return item.times().targetDate; })
{ }

void PlanDates::load()
{
    m_start.seed();
    m_target.seed();
}

void PlanDates::moveTargetAfterStart(DetailItem& item)
{
    const ItemTimes times = item.times();
    if (!times.startDate)
        return;
    const TargetDuration::Stored duration = item.targetDuration();
    const QDateTime end = TargetDuration::endAfter(*times.startDate, duration.value, duration.unit);
    if (end.isValid())
        item.setTargetDate(end);
}

void PlanDates::setStart(const QDateTime& day)
{
    m_state.edit([this, &day](DetailItem& item) {
        item.setStartDate(startAtStartHour ? item.times().atStartHour(day) : day);
        if (startMovesTarget)
            moveTargetAfterStart(item);
        if (datesMoved)
            datesMoved();
    });
}

void PlanDates::setStartToday()
{
    setStart(DateDraft::startOfToday());
}

void PlanDates::setStartTomorrow()
{
    setStart(DateDraft::startOfTomorrow());
}

void PlanDates::pickStart(const QDate& day)
{
    setStart(DateDraft::withTimeOf(day, m_start.draft().pickerValue(m_start.stored())));
}

void PlanDates::clearStart()
{
    m_state.edit([this](DetailItem& item) {
        item.setStartDate(std::nullopt);
        if (datesMoved)
            datesMoved();
    });
    // Clearing forgets the day the picker held too, for a goal and a task alike: a cleared date
    // stays cleared, with no stale draft an outside change could write back, and the picker next
    // opens on today rather than on the day just cleared. The target date and the started time stay.
    m_start.draft().set(std::nullopt);
    m_start.setOpen(false);
}

void PlanDates::setTarget(const std::optional<QDateTime>& date)
{
    m_state.edit([this, &date](DetailItem& item) {
        item.setTargetDate(date);
        if (datesMoved)
            datesMoved();
    });
}

void PlanDates::setTargetToday()
{
    setTarget(DateDraft::startOfToday());
}

void PlanDates::setTargetTomorrow()
{
    setTarget(DateDraft::startOfTomorrow());
}

void PlanDates::pickTarget(const QDate& day)
{
    setTarget(DateDraft::withTimeOf(day, m_target.draft().pickerValue(m_target.stored())));
}

void PlanDates::pickTargetTime(const QDateTime& moment)
{
    setTarget(moment);
}

void PlanDates::clearTarget()
{
    setTarget(std::nullopt);
    // As clearStart: the picker's day goes with the date.
    m_target.draft().set(std::nullopt);
    m_target.setOpen(false);
}
