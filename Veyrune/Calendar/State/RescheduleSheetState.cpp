#include "RescheduleSheetState.h"

#include <QPointer>

RescheduleSheetState::RescheduleSheetState(Carry carry, QObject* parent)
    : QObject(parent)
    , m_carry(std::move(carry))
{ }

QCoro::Task<void> RescheduleSheetState::confirm(Move move)
{
    if (m_rescheduling)
        co_return;
    if (!m_carry) {
        Q_EMIT confirmed();
        co_return;
    }
    QPointer<RescheduleSheetState> self(this);
    m_failure.clear();
    setRescheduling(true);
    const Written written = co_await m_carry(std::move(move));
    // The sheet may have gone with its screen while the server answered.
    if (!self)
        co_return;
    if (written.isFailed())
        m_failure = written.message();
    setRescheduling(false);
    if (!written.isFailed())
        Q_EMIT confirmed();
}

void RescheduleSheetState::setRescheduling(bool rescheduling)
{
    m_rescheduling = rescheduling;
    Q_EMIT changed();
}
