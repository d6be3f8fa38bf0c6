#include "DateTimeDraft.h"

#include "DateDraft.h"
#include "DetailState.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

DateTimeDraft::DateTimeDraft(DetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{
    connect(&m_state, &DetailState::itemWritten, this, &DateTimeDraft::changed);
}

std::optional<QDateTime> DateTimeDraft::value()
{
    DetailItem* item = m_state.item();
    return item ? item->times().targetDate : std::nullopt;
}

void DateTimeDraft::setToday()
{
    store(DateDraft::startOfToday());
}

void DateTimeDraft::setTomorrow()
{
    store(DateDraft::startOfTomorrow());
}

void DateTimeDraft::pickDay(const QDate& day)
{
    const QDateTime now = value().value_or(Clock::now()).toLocalTime();
    store(LocalCalendar::at(day, now.time()));
}

void DateTimeDraft::pickTime(const QTime& time)
{
    const QDateTime now = value().value_or(Clock::now()).toLocalTime();
    // The field shows the hour and minute alone: the seconds stay as they were.
    const QTime kept = now.time();
    store(LocalCalendar::at(now.date(), QTime(time.hour(), time.minute(), kept.second(), kept.msec())));
}

// The date controls start no sync of their own: a picked date waits, pending,
// for the next one, so a change made offline is sent once the device is back.
void DateTimeDraft::store(const QDateTime& value)
{
    m_state.editForNextSync([&](DetailItem& item) { item.setTargetDate(value); });
    Q_EMIT changed();
}
