#pragma once

#include "Veyrune/Holidays/State/EnrichedHoliday.h"

#include <QDialog>

class HolidayPreferencesManager;
class QToolButton;

// One holiday the calendar picked: its name and day, country, type words and
// regions, and the description and history the holiday service found. The
// eye button hides the holiday from the calendar (or shows it again) through
// the user's holiday filter and closes the sheet; "Close" changes nothing.
class HolidayDetailView : public QDialog
{
    Q_OBJECT

public:
    HolidayDetailView(
        EnrichedHoliday holiday, HolidayPreferencesManager& preferences, QWidget* parent = nullptr);

    // The long local date of the holiday's day; empty when it cannot be formed.
    static QString dateLine(const Holiday& holiday);

    QToolButton* visibilityButton() const { return m_visibility; }

private:
    QWidget* makeContent();
    void toggleHidden();

    EnrichedHoliday m_holiday;
    HolidayPreferencesManager& m_preferences;
    QToolButton* m_visibility;
};
