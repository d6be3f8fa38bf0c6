#include "SchedulingPreferencesState.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QLocale>
#include <QTimeZone>

namespace {

const QString WakeKey = QStringLiteral("profile.wakeTime");
const QString BedKey = QStringLiteral("profile.bedTime");
const QString ZoneKey = QStringLiteral("profile.timeZoneId");
const QString AutoZoneKey = QStringLiteral("profile.autoDetectTimeZone");
const QString ClockKey = QStringLiteral("profile.use24HourFormat");
const QString DurationKey = QStringLiteral("calendar.defaultTaskDurationMinutes");

QString systemZoneId()
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

void setOrRemove(UserDefaults& defaults, const QString& key, const std::optional<QString>& text)
{
    if (text)
        defaults.set(key, *text);
    else
        defaults.remove(key);
}

} // namespace

SchedulingPreferencesState::SchedulingPreferencesState(
    UserDefaults& defaults, UnavailableBlockMirror mirror, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_blocks(defaults, std::move(mirror))
{
    m_values.timeZoneId = systemZoneId();
}

// Reading is no change: nothing is written back, so a key never set stays
// unset and every other reader keeps its own default for it.
void SchedulingPreferencesState::appear()
{
    Values read = m_values;
    if (const auto wake = m_defaults.string(WakeKey))
        read.wakeTime = wake;
    if (const auto bed = m_defaults.string(BedKey))
        read.bedTime = bed;
    if (const auto zone = m_defaults.string(ZoneKey))
        read.timeZoneId = zone;
    read.autoDetectTimeZone = m_defaults.boolean(AutoZoneKey, read.autoDetectTimeZone);
    read.use24HourFormat = m_defaults.boolean(ClockKey, read.use24HourFormat);
    read.defaultScheduleDurationMinutes
        = m_defaults.integer(DurationKey, read.defaultScheduleDurationMinutes);
    if (read != m_values) {
        m_values = read;
        Q_EMIT valuesChanged();
    }
    m_blocks.appear();
}

void SchedulingPreferencesState::setWakeTime(QTime time)
{
    Values next = m_values;
    next.wakeTime = formatClockTime(time);
    change(next);
}

void SchedulingPreferencesState::setBedTime(QTime time)
{
    Values next = m_values;
    next.bedTime = formatClockTime(time);
    change(next);
}

void SchedulingPreferencesState::setTimeZoneId(const QString& id)
{
    // The picker shows the system's zone while it is followed; that is never a choice.
    if (m_values.autoDetectTimeZone)
        return;
    Values next = m_values;
    next.timeZoneId = id;
    change(next);
}

void SchedulingPreferencesState::setAutoDetectTimeZone(bool on)
{
    Values next = m_values;
    next.autoDetectTimeZone = on;
    change(next);
}

void SchedulingPreferencesState::setUse24HourFormat(bool on)
{
    Values next = m_values;
    next.use24HourFormat = on;
    change(next);
}

void SchedulingPreferencesState::setDefaultScheduleDurationMinutes(qint64 minutes)
{
    Values next = m_values;
    next.defaultScheduleDurationMinutes = minutes;
    change(next);
}

QTime SchedulingPreferencesState::shownWakeTime() const
{
    return parseStoredTime(m_values.wakeTime).value_or(QTime(7, 30));
}

QTime SchedulingPreferencesState::shownBedTime() const
{
    return parseStoredTime(m_values.bedTime).value_or(QTime(22, 30));
}

QString SchedulingPreferencesState::shownTimeZoneId() const
{
    return m_values.autoDetectTimeZone ? systemZoneId() : m_values.timeZoneId.value_or(systemZoneId());
}

std::optional<QTime> SchedulingPreferencesState::parseStoredTime(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const QString& format : { QStringLiteral("HH:mm"), QStringLiteral("h:mm AP") }) {
        const QTime time = QLocale::c().toTime(trimmed, format);
        if (time.isValid())
            return time;
    }
    const QTime local = QLocale::system().toTime(trimmed, QLocale::ShortFormat);
    return local.isValid() ? std::optional(local) : std::nullopt;
}

QString SchedulingPreferencesState::formatClockTime(QTime time)
{
    return QLocale::c().toString(time, QStringLiteral("HH:mm"));
}

QStringList SchedulingPreferencesState::timeZones()
{
    QStringList zones { "UTC", "America/Los_Angeles", "America/Denver", "America/Chicago", "America/New_York",
        "Europe/London", "Europe/Paris", "Europe/Berlin", "Asia/Tokyo", "Asia/Shanghai", "Australia/Sydney" };
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        zones.append(QString::fromUtf8(id));
    zones.sort();
    zones.removeDuplicates();
    return zones;
}

QList<qint64> SchedulingPreferencesState::durationChoices()
{
    return { 15, 30, 45, 60, 90, 120 };
}

void SchedulingPreferencesState::change(const Values& values)
{
    if (values == m_values)
        return;
    m_values = values;
    save();
    Q_EMIT valuesChanged();
}

void SchedulingPreferencesState::save()
{
    setOrRemove(m_defaults, WakeKey, m_values.wakeTime);
    setOrRemove(m_defaults, BedKey, m_values.bedTime);
    setOrRemove(m_defaults, ZoneKey, m_values.timeZoneId);
    m_defaults.set(AutoZoneKey, m_values.autoDetectTimeZone);
    m_defaults.set(ClockKey, m_values.use24HourFormat);
    m_defaults.set(DurationKey, m_values.defaultScheduleDurationMinutes);
}
