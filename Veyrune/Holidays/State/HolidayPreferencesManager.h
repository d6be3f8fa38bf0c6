#pragma once

#include "HolidayPreferences.h"

#include <QObject>

class UserDefaults;

// The one owner of the holiday filter: every change is announced and saved
// under "holiday_preferences" at once. The stored value is read when the
// manager is made; a value that lacks a key or does not decode gives the
// defaults (and stays stored as it was until the next change). Main thread only.
class HolidayPreferencesManager : public QObject
{
    Q_OBJECT

public:
    static inline const QString PreferencesKey = QStringLiteral("holiday_preferences");

    explicit HolidayPreferencesManager(UserDefaults& defaults, QObject* parent = nullptr);

    const HolidayPreferences& preferences() const { return m_preferences; }
    // Announces and saves, also when the value is unchanged.
    void setPreferences(const HolidayPreferences& preferences);
    // One switch of the filter (the filter panel's check boxes).
    void setSwitch(bool HolidayPreferences::*field, bool on);

    // Removes the code when enabled (exact match), adds it otherwise.
    void toggleCountry(const QString& code);
    void hideHoliday(const QString& country, const QString& name);
    void unhideHoliday(const QString& country, const QString& name);
    bool isHidden(const QString& country, const QString& name) const;

Q_SIGNALS:
    void preferencesChanged();

private:
    void save() const;

    UserDefaults& m_defaults;
    HolidayPreferences m_preferences;
};
