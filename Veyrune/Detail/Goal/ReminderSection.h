#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"

class NotificationPickerState;
class TickBox;
class ToggleSwitch;
class QComboBox;
class QLabel;
class QSpinBox;

// The reminder card of a goal: the signed-in user's own reminder, on or off,
// how long before the goal it fires (or a custom lead time), whether it
// sounds an alarm, and when it will fire.
class ReminderSection : public DetailSection
{
    Q_OBJECT

public:
    ReminderSection(const SectionInfo& info, NotificationPickerState& reminder, QWidget* parent = nullptr);

    void load() override;

private:
    void storeCustomLead();

    NotificationPickerState& m_reminder;
    ToggleSwitch* m_enabled;
    QWidget* m_details;
    QComboBox* m_timing;
    QWidget* m_custom;
    QSpinBox* m_weeks;
    QSpinBox* m_days;
    QSpinBox* m_hours;
    QSpinBox* m_minutes;
    TickBox* m_alarm;
    QLabel* m_status;
    QLabel* m_signedOut;
};
