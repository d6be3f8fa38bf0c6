#include "NotificationsPreferencesState.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/State/ColorNames.h"

#include <algorithm>
#include <cmath>

namespace {

// Read as the toast itself reads it, so the picker and the preview show the colour the toast takes.
QColor shownColor(const QString& stored, const QString& fallback)
{
    return ColorNames::colorFromHex(stored).value_or(QColor::fromString(fallback));
}

const NotificationPreferences& defaultLook()
{
    static const NotificationPreferences preferences;
    return preferences;
}

bool known(const QList<std::pair<QString, QString>>& values, const QString& value)
{
    return std::any_of(values.begin(), values.end(), [&](const auto& entry) { return entry.first == value; });
}

} // namespace

NotificationsPreferencesState::NotificationsPreferencesState(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{ }

void NotificationsPreferencesState::write(const QString& key, const QVariant& value)
{
    m_defaults.set(key, value);
    Q_EMIT changed();
}

void NotificationsPreferencesState::setAudioReminders(bool on)
{
    write(NotificationPreferences::AudioRemindersKey, on);
}

void NotificationsPreferencesState::setVocalReminders(bool on)
{
    write(NotificationPreferences::VocalRemindersKey, on);
}

void NotificationsPreferencesState::setToastEnabled(bool on)
{
    write(NotificationPreferences::ToastEnabledKey, on);
}

void NotificationsPreferencesState::setToastPersistent(bool on)
{
    write(NotificationPreferences::ToastPersistentKey, on);
}

namespace {

// A stored duration that is no number reads, and steps, as the default.
double shownSeconds(double stored)
{
    return std::isfinite(stored) ? std::trunc(std::clamp(stored, -1e15, 1e15))
                                 : NotificationPreferences::DefaultToastDuration;
}

} // namespace

QString NotificationsPreferencesState::durationLabel() const
{
    return QStringLiteral("Duration: %1 sec").arg(qint64(shownSeconds(values().toastDuration)));
}

void NotificationsPreferencesState::stepDuration(int delta)
{
    write(NotificationPreferences::ToastDurationKey,
        std::clamp(shownSeconds(values().toastDuration) + delta, double(ShortestToastSeconds),
            double(LongestToastSeconds)));
}

QColor NotificationsPreferencesState::backgroundColor() const
{
    return shownColor(values().toastBackgroundColor, defaultLook().toastBackgroundColor);
}

QColor NotificationsPreferencesState::textColor() const
{
    return shownColor(values().toastTextColor, defaultLook().toastTextColor);
}

void NotificationsPreferencesState::setBackgroundColor(const QColor& color)
{
    write(NotificationPreferences::ToastBackgroundColorKey,
        color.isValid() ? color.name(QColor::HexRgb).toUpper() : defaultLook().toastBackgroundColor);
}

void NotificationsPreferencesState::setTextColor(const QColor& color)
{
    write(NotificationPreferences::ToastTextColorKey,
        color.isValid() ? color.name(QColor::HexRgb).toUpper() : defaultLook().toastTextColor);
}

const QList<std::pair<QString, QString>>& NotificationsPreferencesState::positions()
{
    static const QList<std::pair<QString, QString>> list { { QStringLiteral("topLeft"),
                                                               QStringLiteral("Top Left") },
        { QStringLiteral("topCenter"), QStringLiteral("Top Center") },
        { QStringLiteral("topRight"), QStringLiteral("Top Right") },
        { QStringLiteral("bottomLeft"), QStringLiteral("Bottom Left") },
        { QStringLiteral("bottomCenter"), QStringLiteral("Bottom Center") },
        { QStringLiteral("bottomRight"), QStringLiteral("Bottom Right") } };
    return list;
}

const QList<std::pair<QString, QString>>& NotificationsPreferencesState::sizes()
{
    static const QList<std::pair<QString, QString>> list { { QStringLiteral("small"),
                                                               QStringLiteral("Small") },
        { QStringLiteral("medium"), QStringLiteral("Medium") },
        { QStringLiteral("large"), QStringLiteral("Large") } };
    return list;
}

void NotificationsPreferencesState::setPosition(const QString& value)
{
    if (known(positions(), value))
        write(NotificationPreferences::ToastPositionKey, value);
}

void NotificationsPreferencesState::setToastSize(const QString& value)
{
    if (known(sizes(), value))
        write(NotificationPreferences::ToastSizeKey, value);
}

void NotificationsPreferencesState::setTextSize(const QString& value)
{
    if (known(sizes(), value))
        write(NotificationPreferences::ToastTextSizeKey, value);
}
