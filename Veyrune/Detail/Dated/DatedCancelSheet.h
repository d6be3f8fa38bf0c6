#pragma once

#include <QDialog>

class CappedTextView;
class DatedCancellation;
class QLabel;
class QPushButton;

// The Cancel sheet of an event or appointment ("Cancel Event"): what
// cancelling does, the reason, and the button that cancels it for everyone.
// It shows its DatedCancellation: Cancel waits for a reason that is not
// blank, both buttons wait while the call runs, a failure stays in the sheet
// with its reason, and success closes it.
class DatedCancelSheet : public QDialog
{
    Q_OBJECT

public:
    // kindTitle: "Event", "Appointment".
    DatedCancelSheet(DatedCancellation& cancellation, const QString& kindTitle, QWidget* parent = nullptr);

private:
    void refresh();

    DatedCancellation& m_cancellation;
    QString m_kindTitle;
    CappedTextView* m_reason;
    QPushButton* m_cancel;
    QPushButton* m_close;
    QLabel* m_error;
};
