#pragma once

#include "Veyrune/App/StoreWrite.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

// The reschedule sheet's confirm, without widgets. With a move to carry out,
// the sheet stays open from the confirm until the move is stored (for an
// appointment the server moves: until the server has answered), confirm and
// Cancel waiting meanwhile: a move under way cannot be called back, and the
// user is to see how it ended. A failure keeps the sheet open with its words,
// to be tried again or cancelled; any other end closes it. Without one (a
// repeating item, whose question of occurrences follows the sheet) the
// confirm closes it at once.
class RescheduleSheetState : public QObject
{
    Q_OBJECT

public:
    // The new start the sheet confirmed, and the reason typed there.
    struct Move
    {
        QDateTime start;
        QString reason;
    };
    using Carry = std::function<QCoro::Task<Written>(Move)>;

    explicit RescheduleSheetState(Carry carry, QObject* parent = nullptr);

    bool isRescheduling() const { return m_rescheduling; }
    // The last try's failure in its words; empty while none failed.
    const QString& failure() const { return m_failure; }

    QCoro::Task<void> confirm(Move move);

Q_SIGNALS:
    void changed();
    // The sheet is done and closes.
    void confirmed();

private:
    void setRescheduling(bool rescheduling);

    Carry m_carry;
    bool m_rescheduling = false;
    QString m_failure;
};
