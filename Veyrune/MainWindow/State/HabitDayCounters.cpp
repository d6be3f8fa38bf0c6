#include "HabitDayCounters.h"

#include "Veyrune/Models/HabitStreak.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTimeZone>

#include <algorithm>
#include <limits>

HabitDayCounters::HabitDayCounters(ModelContext& store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    m_midnight.setSingleShot(true);
    connect(&m_midnight, &QTimer::timeout, this, [this] {
        recount();
        scheduleMidnight();
    });
    recount();
    scheduleMidnight();
}

void HabitDayCounters::recount()
{
    if (!HabitStreak::keepAll(m_store, Clock::now()))
        return;
    saveInBackground(m_store, u"[Habits]", QStringLiteral("the recounted streaks"));
}

void HabitDayCounters::scheduleMidnight()
{
    const QDateTime now = Clock::now();
    const QDateTime next
        = LocalCalendar::startOfDay(now.toTimeZone(QTimeZone::systemTimeZone()).date().addDays(1));
    if (!next.isValid())
        return;
    // A moment past midnight, so the recount falls on the new day.
    m_midnight.start(int(std::clamp<qint64>(now.msecsTo(next) + 1000, 0, std::numeric_limits<int>::max())));
}
