#pragma once

#include "DetailSection.h"

class DateTimeDraft;
class MenuChip;
class MonthCalendar;
class Popover;
class QTimeEdit;
class ThemeManager;

// The due moment's card: a chip with the date and time that opens a popover
// of Today and Tomorrow, a calendar for the day and a field for the time.
// A choice is stored at once and leaves the popover open for the next one.
class DateTimeSection : public DetailSection
{
    Q_OBJECT

public:
    // The pickers mark what is chosen in `theme`'s accent.
    DateTimeSection(
        const SectionInfo& info, DateTimeDraft& due, const ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;

private:
    void buildPopover();
    void open();

    DateTimeDraft& m_due;
    const ThemeManager& m_theme;
    MenuChip* m_chip;
    Popover* m_popover = nullptr;
    MonthCalendar* m_calendar = nullptr;
    QTimeEdit* m_time = nullptr;
};
