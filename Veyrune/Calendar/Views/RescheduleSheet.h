#pragma once

#include "Veyrune/Calendar/DraggableCalendarEvent.h"

#include <QDialog>

class CappedTextView;
class QDateTimeEdit;

// The sheet that confirms moving an event or an appointment dropped on the
// calendar: its current start, the new start (the drop's, which the user can
// change) and an optional reason.
class RescheduleSheet : public QDialog
{
    Q_OBJECT

public:
    RescheduleSheet(
        const DraggableCalendarEvent& payload, const QDateTime& newStart, QWidget* parent = nullptr);

    QDateTime newStart() const;
    QString reason() const;

private:
    QDateTimeEdit* m_newStart;
    CappedTextView* m_reason;
};
