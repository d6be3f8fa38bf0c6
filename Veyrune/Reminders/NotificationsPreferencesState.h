#pragma once

#include "Veyrune/Platform/Notifications/NotificationPreferences.h"

#include <QColor>
#include <QObject>
#include <QStringList>

class UserDefaults;

// The Notifications tab without widgets: each control writes its setting at
// once; everything shown is read back from the settings store.
class NotificationsPreferencesState : public QObject
{
    Q_OBJECT

public:
    static constexpr int ShortestToastSeconds = 1;
    static constexpr int LongestToastSeconds = 30;

    explicit NotificationsPreferencesState(UserDefaults& defaults, QObject* parent = nullptr);

    NotificationPreferences values() const { return NotificationPreferences::read(m_defaults); }

    void setAudioReminders(bool on);
    void setVocalReminders(bool on);
    void setToastEnabled(bool on);
    void setToastPersistent(bool on);

    // The duration stepper shows only while toasts are not persistent.
    bool showsDuration() const { return !values().toastPersistent; }
    // "Duration: 5 sec": the stored seconds truncated, shown as stored.
    QString durationLabel() const;
    // One second up or down, kept within the stepper's range.
    void stepDuration(int delta);

    // Colours are stored as "#RRGGBB"; opacity is never offered, so none is lost.
    QColor backgroundColor() const;
    QColor textColor() const;
    void setBackgroundColor(const QColor& color);
    void setTextColor(const QColor& color);

    // Stored values with their labels, in the pickers' order.
    static const QList<std::pair<QString, QString>>& positions();
    static const QList<std::pair<QString, QString>>& sizes();
    void setPosition(const QString& value);
    void setToastSize(const QString& value);
    void setTextSize(const QString& value);

Q_SIGNALS:
    void changed();

private:
    void write(const QString& key, const QVariant& value);

    UserDefaults& m_defaults;
};
