#pragma once

#include "Veyrune/Calendar/CalendarViewMode.h"

#include <QWidget>

class CalendarScreenState;
class QBoxLayout;
class QLabel;

// The buttons that page back, to today and forward, and the title of the
// period shown ("March 2026"), in one row where it fits and with the title
// under the buttons where it does not; the view-mode picker sits in the main
// window's toolbar.
class CalendarHeader : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarHeader(CalendarScreenState& state, QWidget* parent = nullptr);

    // The narrowest the title may be while it stands beside the buttons.
    static constexpr int wideTitleWidth = 250;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void arrange();

    CalendarScreenState& m_state;
    QLabel* m_title;
    QWidget* m_buttons;
    QBoxLayout* m_layout;
};
