#pragma once

#include "Veyrune/Calendar/CalendarViewMode.h"

#include <QWidget>

class CalendarScreenState;
class SegmentedChoice;
class QLabel;

// The calendar's title ("March 2026"), the buttons that page back, to today
// and forward, and the view-mode picker (Day, Week, Month, Year).
class CalendarHeader : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarHeader(CalendarScreenState& state, QWidget* parent = nullptr);

private:
    void refresh();

    CalendarScreenState& m_state;
    QLabel* m_title;
    SegmentedChoice* m_modes;
};
