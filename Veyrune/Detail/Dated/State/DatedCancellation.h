#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

class DatedDetailState;

// The Cancel sheet of an event or appointment: the reason typed, and the
// call that cancels the item for everyone. Cancel is possible while the
// trimmed reason is not blank and no cancellation runs; the trimmed reason
// is sent. Success says `cancelled` (the sheet and the screen close; the
// item, found again by id, has left the lists); a failure keeps the sheet,
// its reason and the item, and says why.
class DatedCancellation : public QObject
{
    Q_OBJECT

public:
    explicit DatedCancellation(DatedDetailState& state, QObject* parent = nullptr);

    QString reason() const { return m_reason; }
    void setReason(const QString& reason);
    bool isCancelling() const { return m_cancelling; }
    bool canCancel() const { return !m_cancelling && !m_reason.trimmed().isEmpty(); }
    bool canClose() const { return !m_cancelling; }
    std::optional<QString> error() const { return m_error; }

    // Close: the reason is forgotten, nothing is sent.
    void close();
    QCoro::Task<void> submit();

Q_SIGNALS:
    void changed();
    // The item is cancelled; `notice` says what went wrong with its e-mail, if anything.
    void cancelled(QString notice);

private:
    DatedDetailState& m_state;
    QString m_reason;
    bool m_cancelling = false;
    std::optional<QString> m_error;
};
