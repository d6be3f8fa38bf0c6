#pragma once

#include "SheetRows.h"

class Creation;
class DateTimeMenuField;
class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;
class RecurrencePatternPicker;
class ThemeManager;

// The reminder's own rows: its date and time, location, repeat rule (the
// detail screens' editor, shown while "Repeats" is on), priority 1 to 10
// and an early notification of 5 to 1440 minutes.
class ReminderRows : public SheetRows
{
    Q_OBJECT

public:
    ReminderRows(Creation& creation, ThemeManager& theme, QWidget* parent = nullptr);

private:
    void showPriority();

    Creation& m_creation;
    DateTimeMenuField* m_date;
    RecurrencePatternPicker* m_rule;
    QSlider* m_priority;
    QLabel* m_priorityText;
    QLabel* m_priorityDot;
    QSpinBox* m_earlyMinutes;
};
