#pragma once

#include "DetailSection.h"

#include <QPointer>

class CustomTimingSheet;
class MenuChip;
class NotificationPickerState;
class ThemeManager;
class TickBox;
class ToggleSwitch;
class QLabel;
class QMenu;

// The notifications card of every kind's screen: the signed-in user's own
// reminder of the item, on or off, how long before the item it fires (a menu
// of the timings, "Custom" opening the custom timing sheet), whether it
// sounds an alarm, and the line that says what it will do.
class NotificationPickerSection : public DetailSection
{
    Q_OBJECT

public:
    NotificationPickerSection(const SectionInfo& info, NotificationPickerState& picker, ThemeManager& theme,
        QWidget* parent = nullptr);

    void load() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void markTiming();
    void showSheet();
    void inkHeading();

    NotificationPickerState& m_picker;
    ThemeManager& m_theme;
    ToggleSwitch* m_enabled;
    QWidget* m_details;
    MenuChip* m_timing;
    QMenu* m_timingMenu = nullptr;
    QLabel* m_timingHeading = nullptr;
    QWidget* m_customRow;
    QLabel* m_customSummary;
    TickBox* m_alarm;
    QLabel* m_status;
    QPointer<CustomTimingSheet> m_sheet;
};
