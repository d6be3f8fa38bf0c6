#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// The time zone of the whole test process, as the zone a device is carried
// into: it holds until moved again, and the zone the process had comes back
// when this ends.
class ProcessTimeZone
{
public:
    explicit ProcessTimeZone(const QByteArray& zone)
        : m_before(qgetenv("TZ"))
    {
        moveTo(zone);
    }
    ~ProcessTimeZone()
    {
        if (m_before.isEmpty()) {
            qunsetenv("TZ");
            tzset();
        } else {
            moveTo(m_before);
        }
    }
    ProcessTimeZone(const ProcessTimeZone&) = delete;
    ProcessTimeZone& operator=(const ProcessTimeZone&) = delete;

    void moveTo(const QByteArray& zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

private:
    QByteArray m_before;
};
