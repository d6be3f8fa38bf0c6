#include "ClockOffset.h"

#include <QLocale>

#include <algorithm>

namespace ClockOffset {

std::optional<QDateTime> fromHttpDate(QByteArrayView field)
{
    const QDateTime read = QLocale::c().toDateTime(
        QString::fromLatin1(field.trimmed()), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    if (!read.isValid())
        return std::nullopt;
    return QDateTime(read.date(), read.time(), Qt::UTC);
}

qint64 agreeing(qint64 known, const QDateTime& serverDate, const QDateTime& sent, const QDateTime& received)
{
    // The server's clock read within the second after serverDate when it
    // wrote the field, while the device's read between sent and received.
    const qint64 lowest = serverDate.toMSecsSinceEpoch() - received.toMSecsSinceEpoch();
    const qint64 highest = serverDate.toMSecsSinceEpoch() + 1000 - sent.toMSecsSinceEpoch();
    return std::clamp(known, lowest, std::max(lowest, highest));
}

} // namespace ClockOffset
