#pragma once

#include <QCalendarWidget>

class QDateTimeEdit;

// The one month calendar of every date popup and date editor: the month bar
// in the window's own colours with arrow symbols rather than a highlight
// band, weekends like other days, no week numbers or grid, and every part
// named on the accessibility bus (the month arrows, the days table).
class MonthCalendar : public QCalendarWidget
{
    Q_OBJECT

public:
    // `name` is what assistive technology announces for the calendar ("Due Date").
    explicit MonthCalendar(const QString& name, QWidget* parent = nullptr);

    // Gives `edit` a popup of this calendar, named as the edit is.
    static void popUpFrom(QDateTimeEdit& edit);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    // The month and year buttons are named "Month" and "Year"; the month and
    // year they show are read after those names.
    void tellShownPage();
};
