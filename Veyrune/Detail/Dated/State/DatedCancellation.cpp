#include "DatedCancellation.h"

#include "DatedDetailState.h"

#include <QPointer>

DatedCancellation::DatedCancellation(DatedDetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{ }

void DatedCancellation::setReason(const QString& reason)
{
    if (reason == m_reason)
        return;
    m_reason = reason;
    Q_EMIT changed();
}

void DatedCancellation::close()
{
    m_reason.clear();
    m_error.reset();
    Q_EMIT changed();
}

QCoro::Task<void> DatedCancellation::submit()
{
    if (!canCancel())
        co_return;
    QPointer<DatedCancellation> self(this);
    m_cancelling = true;
    m_error.reset();
    Q_EMIT changed();
    const QUuid itemId = m_state.itemId();
    const QString title = m_state.kindTitle();
    const auto done = co_await m_state.datedKind().cancel(itemId, m_reason.trimmed());
    if (!self)
        co_return;
    m_cancelling = false;
    if (!done) {
        m_error = QStringLiteral("The %1 could not be cancelled. Try again.").arg(title.toLower());
        Q_EMIT changed();
        co_return;
    }
    m_reason.clear();
    Q_EMIT changed();
    Q_EMIT cancelled(*done == MailDelivery::Sent
            ? QString()
            : QStringLiteral("%1 cancelled, but the attendees could not be e-mailed.").arg(title));
}
