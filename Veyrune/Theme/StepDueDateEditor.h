#pragma once

#include <QDateTime>
#include <QWidget>

class QCalendarWidget;
class ThemeManager;

// Edits a working copy of a step's due date: "Today" and "Tomorrow" above a
// calendar, then its buttons: "Clear", "Cancel" and "Save" for a step's own
// date, or "Clear" and "Apply" for the date a new step will get. The buttons
// only say what was pressed (Save and Apply alike through saveClicked());
// what they do to the date, and closing the editor, are the screen's.
// Choosing a day changes the working copy at once (keeping its time of day);
// Return saves or applies and Escape cancels.
// It is the one due-date editor of the program, the one the step lists show,
// so it has their layout (Today and Tomorrow apart at the top, Clear beside
// the closing buttons) and their room round it; no other look is kept for a
// screen that would show none.
class StepDueDateEditor : public QWidget
{
    Q_OBJECT

public:
    enum class Buttons { clearCancelSave, clearApply };

    // localeId: the locale the calendar shows its month and day names in ("de_DE").
    StepDueDateEditor(
        const QString& localeId, Buttons buttons = Buttons::clearCancelSave, QWidget* parent = nullptr);

    // Marks the chosen day in the theme's accent, following the theme.
    void followAccent(const ThemeManager& theme);

    QDateTime tempDueDate() const { return m_tempDueDate; }
    void setTempDueDate(const QDateTime& date);

Q_SIGNALS:
    void tempDueDateChanged(const QDateTime& date);
    void todayClicked();
    void tomorrowClicked();
    void clearClicked();
    void saveClicked();
    void cancelClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void takeDay(const QDate& day);

    QCalendarWidget* m_calendar;
    QDateTime m_tempDueDate;
};
