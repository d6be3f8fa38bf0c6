#pragma once

#include <QDialog>

class CappedTextView;
class DatedStart;
class QDateTimeEdit;
class QLabel;
class QPushButton;

// The Reschedule sheet of an appointment: the current start, the new one,
// the reason the attendees will read and how many they are. It shows its
// DatedStart: the button waits for a reason that is not blank and a new
// start, both buttons wait while the server moves the appointment, a
// failure stays in the sheet with its reason and says why, and success
// closes it. Cancel keeps the reason for the next opening.
class AppointmentRescheduleSheet : public QDialog
{
    Q_OBJECT

public:
    explicit AppointmentRescheduleSheet(DatedStart& start, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    void refresh();

    DatedStart& m_start;
    QLabel* m_current;
    QLabel* m_notSet;
    QDateTimeEdit* m_newStart;
    CappedTextView* m_reason;
    QLabel* m_reasonHint;
    QLabel* m_attendees;
    QWidget* m_attendeesRow = nullptr;
    QLabel* m_error;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
    QWidget* m_content;
};
