#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QObject>
#include <QSet>
#include <QString>

class UserDefaults;

// The settings the main window follows while it is open, each read with its
// default at the place of use; a change from anywhere (the preferences, the
// sync) is announced with its key.
class MainWindowSettings : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowSettings(UserDefaults& defaults, QObject* parent = nullptr);

    bool isSigningOut() const;
    bool liquidGlassEnabled() const;
    void setLiquidGlassEnabled(bool enabled);
    bool enableNaturalLanguageInput() const;
    bool enableManualInput() const;
    // "light" or "dark" in any letter case forces that scheme; anything else follows the desktop.
    QString theme() const;
    // Whether the sidebar offers the kind (the reminder too; the odyssey does
    // not decide the creation menu).
    bool shows(ItemKind kind) const;
    QSet<ItemKind> shownKinds() const;
    bool showCalendar() const;
    // "card" or "calendar".
    QString defaultDashboard() const;

    // One of the calendar filter panel's switches: its two display options
    // ("calendar.spreadHabitOccurrences", "calendar.habitAvoidConflicts", off
    // by default) and the open state of its sections ("calendar.filter.…",
    // open by default).
    bool calendarOption(const QString& key) const;
    void setCalendarOption(const QString& key, bool on);

    static QString showKey(ItemKind kind);

Q_SIGNALS:
    void changed(const QString& key);

private:
    UserDefaults& m_defaults;
};
