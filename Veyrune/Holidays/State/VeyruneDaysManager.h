#pragma once

#include "Veyrune/App/SpecialDays.h"

class HolidayPreferencesManager;
class UserDefaults;

// The product's two special days, 20 and 21 March: on each, while "VEYRUNE"
// is among the enabled holiday countries, the main window shows the day's
// modal until it has been dismissed once that year. The year of the last
// dismissal is kept per day ("veyrune_days_reflection_shown",
// "veyrune_days_gratitude_shown"). Now comes from the program's Clock.
class VeyruneDaysManager final : public SpecialDays
{
    Q_OBJECT

public:
    static inline const QString ReflectionShownKey = QStringLiteral("veyrune_days_reflection_shown");
    static inline const QString GratitudeShownKey = QStringLiteral("veyrune_days_gratitude_shown");

    VeyruneDaysManager(
        HolidayPreferencesManager& preferences, UserDefaults& defaults, QObject* parent = nullptr);

    void checkForSpecialDay() override;
    // Records the day that was shown, in the year it was shown: a modal
    // closed after midnight still counts for its own day.
    void dismiss() override;
    bool shouldShowModal() const override { return m_shouldShowModal; }
    std::optional<Day> currentDay() const override { return m_currentDay; }

private:
    static const QString& keyOf(Day day);
    void hide();

    HolidayPreferencesManager& m_preferences;
    UserDefaults& m_defaults;
    bool m_shouldShowModal = false;
    std::optional<Day> m_currentDay;
    int m_shownYear = 0;
};
