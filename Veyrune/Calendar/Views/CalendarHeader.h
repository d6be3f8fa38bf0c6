#pragma once

#include "Veyrune/Calendar/CalendarViewMode.h"

#include <QWidget>

class CalendarScreenState;
class QLabel;

// The calendar's title ("March 2026") and the buttons that page back, to
// today and forward; the view-mode picker sits in the main window's toolbar.
class CalendarHeader : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarHeader(CalendarScreenState& state, QWidget* parent = nullptr);

private:
    void refresh();

    CalendarScreenState& m_state;
    QLabel* m_title;
};
