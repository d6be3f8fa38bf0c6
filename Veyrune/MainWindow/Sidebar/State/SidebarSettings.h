#pragma once

#include "Veyrune/MainWindow/Lists/ItemKind.h"

#include <QObject>
#include <QSet>
#include <QString>

class UserDefaults;

// The settings the sidebar follows while it is open, each read with its
// default where it is used; a change from anywhere (the preferences, another
// window) is announced with its key.
class SidebarSettings : public QObject
{
    Q_OBJECT

public:
    static inline const QString LiquidGlassKey = QStringLiteral("liquidGlassEnabled");
    static inline const QString NaturalLanguageKey = QStringLiteral("profile.enableNaturalLanguageInput");
    static inline const QString ShowCalendarKey = QStringLiteral("profile.showCalendar");
    static inline const QString DefaultDashboardKey = QStringLiteral("calendar.defaultDashboard");
    static inline const QString SigningOutKey = QStringLiteral("isSigningOut");

    explicit SidebarSettings(UserDefaults& defaults, QObject* parent = nullptr);

    UserDefaults& defaults() const { return m_defaults; }

    // "profile.showGoals" … "profile.showReminders", each on by default.
    static QString showKey(ItemKind kind);
    bool shows(ItemKind kind) const;
    QSet<ItemKind> shownKinds() const;
    bool showCalendar() const;
    bool liquidGlassEnabled() const;
    void setLiquidGlassEnabled(bool enabled);
    bool naturalLanguageInputEnabled() const;
    // "card" when absent.
    QString defaultDashboard() const;
    bool isSigningOut() const;

    // One of the calendar filter panel's switches: the two display options
    // (off by default) and the open state of its sections (open by default).
    bool calendarOption(const QString& key) const;
    void setCalendarOption(const QString& key, bool on);

Q_SIGNALS:
    void changed(const QString& key);

private:
    UserDefaults& m_defaults;
};
