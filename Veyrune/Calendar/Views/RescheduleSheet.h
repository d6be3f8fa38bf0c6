#pragma once

#include "Veyrune/Calendar/DraggableCalendarEvent.h"
#include "Veyrune/Calendar/State/RescheduleSheetState.h"

#include <QDialog>

class CappedTextView;
class QDateTimeEdit;
class QLabel;
class QPushButton;

// The sheet that confirms moving an event or an appointment dropped on the
// calendar: its current start, the new start (the drop's, which the user can
// change) and an optional reason. It shows its RescheduleSheetState: while
// `carry` moves the item the sheet waits with a ring on its button, a failure
// stays in it in words, and the move's end closes it.
class RescheduleSheet : public QDialog
{
    Q_OBJECT

public:
    RescheduleSheet(const DraggableCalendarEvent& payload, const QDateTime& newStart,
        RescheduleSheetState::Carry carry, QWidget* parent = nullptr);

    QDateTime newStart() const;
    QString reason() const;
    const RescheduleSheetState& state() const { return *m_state; }
    QSize sizeHint() const override;

    // Escape and the window's close wait, as Cancel does, while the move runs.
    void reject() override;

private:
    void refresh();

    RescheduleSheetState* m_state;
    QDateTimeEdit* m_newStart;
    CappedTextView* m_reason;
    QLabel* m_failure;
    QPushButton* m_cancel;
    QPushButton* m_confirm;
    QWidget* m_band = nullptr;
    QWidget* m_content;
};
