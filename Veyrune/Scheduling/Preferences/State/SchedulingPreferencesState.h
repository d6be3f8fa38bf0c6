#pragma once

#include "UnavailableBlockList.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

class UserDefaults;

// The six plain settings of the scheduling tab: the time zone and whether it
// follows the system, the clock style, wake and bed times and the default
// length of auto-scheduled items. Read on every appearance; each change by the
// user writes all six keys (wake and bed removed when unset). None of them
// goes to the server. The tab's unavailable blocks are the list it owns.
class SchedulingPreferencesState : public QObject
{
    Q_OBJECT

public:
    struct Values
    {
        std::optional<QString> wakeTime;
        std::optional<QString> bedTime;
        std::optional<QString> timeZoneId;
        bool autoDetectTimeZone = true;
        bool use24HourFormat = false;
        qint64 defaultScheduleDurationMinutes = 60;

        friend bool operator==(const Values&, const Values&) = default;
    };

    SchedulingPreferencesState(
        UserDefaults& defaults, UnavailableBlockMirror mirror, QObject* parent = nullptr);

    const Values& values() const { return m_values; }
    UnavailableBlockList& blocks() { return m_blocks; }

    // The tab is shown: the settings, then the block list. Reading writes nothing.
    void appear();

    // Changes by the user; each writes all six settings.
    void setWakeTime(QTime time);
    void setBedTime(QTime time);
    void setTimeZoneId(const QString& id);
    void setAutoDetectTimeZone(bool on);
    void setUse24HourFormat(bool on);
    void setDefaultScheduleDurationMinutes(qint64 minutes);

    // What the pickers show: the stored time, else 07:30 and 22:30.
    QTime shownWakeTime() const;
    QTime shownBedTime() const;
    // The system's zone while it is followed, else the chosen one (or the system's).
    QString shownTimeZoneId() const;

    // A stored wake or bed text: "HH:mm", else "h:mm AM", else the locale's short time.
    static std::optional<QTime> parseStoredTime(const std::optional<QString>& text);
    // The one stored form: 24-hour "HH:mm".
    static QString formatClockTime(QTime time);
    // Every zone the system knows plus a fixed few (among them "UTC"), each once, sorted.
    static QStringList timeZones();
    // The default-duration choices, in minutes, in menu order.
    static QList<qint64> durationChoices();

Q_SIGNALS:
    void valuesChanged();

private:
    void change(const Values& values);
    void save();

    UserDefaults& m_defaults;
    Values m_values;
    UnavailableBlockList m_blocks;
};
