#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <array>

// Local dates and clock times of one zone for a run of calendar items that
// mostly fall within a few days. Asking the zone costs a lookup of its rules
// each time, and a clock time several (it may be skipped or happen twice);
// between two changes of the zone's offset both answers are plain arithmetic
// on the instant, so the zone is asked once per stretch of one offset. A few
// stretches are kept, since items come unsorted and a range may hold a change.
//
// Every answer is the one the zone itself gives. A clock time within two days
// of a change, a zone that cannot list its changes and anything invalid take
// the full conversion.
class ZoneClock
{
public:
    explicit ZoneClock(const QTimeZone& zone);

    // The instant's date on the zone's clocks: time.toTimeZone(zone).date().
    QDate dateOf(const QDateTime& time);
    // The instant at which the zone's clocks show `time` on `date`, as LocalCalendar::at gives it.
    QDateTime at(QDate date, QTime time);
    QDateTime startOfDay(QDate date) { return at(date, QTime(0, 0)); }

private:
    struct Stretch
    {
        qint64 from = 0;
        qint64 to = 0;
        int offset = 0;
    };

    const Stretch* around(qint64 utcMsecs);
    const Stretch* learn(qint64 utcMsecs);

    QTimeZone m_zone;
    bool m_listsChanges;
    std::array<Stretch, 4> m_stretches {};
    qsizetype m_count = 0;
    qsizetype m_next = 0;
};
