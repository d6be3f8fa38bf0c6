#pragma once

#include <QColor>
#include <QDialog>

class CappedTextView;
class CardFrame;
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
    // kindTitle: "Event", "Appointment"; tint: the theme's colour, which edges a typed reason.
    DatedCancelSheet(DatedCancellation& cancellation, const QString& kindTitle, const QColor& tint,
        QWidget* parent = nullptr);

    void reject() override;
    // Tall enough to show the whole content at the smallest width; a shorter
    // screen scrolls it.
    QSize sizeHint() const override;

private:
    void refresh();
    void showReasonEdge();

    DatedCancellation& m_cancellation;
    QString m_kindTitle;
    CappedTextView* m_reason;
    CardFrame* m_reasonEdge;
    QColor m_tint;
    QPushButton* m_cancel;
    QPushButton* m_close;
    QLabel* m_error;
    QWidget* m_content;
};
