#pragma once

#include <QByteArrayView>
#include <QDateTime>

#include <optional>

// What one answer of the server tells of the device's clock: the server
// dated its answer (in whole seconds) somewhere between the moment the
// device sent the request and the moment the answer arrived.
namespace ClockOffset {

// The time of an HTTP "Date" field ("Thu, 31 Dec 2026 03:46:01 GMT"); none
// when the field is not one.
std::optional<QDateTime> fromHttpDate(QByteArrayView field);

// The offset (server minus device, in milliseconds) nearest to `known` that
// agrees with an answer dated `serverDate` to a request the device's clock
// saw go at `sent` and come back at `received`: `known` itself while it
// agrees, so a correct clock keeps an offset of 0 however slow the answers.
qint64 agreeing(qint64 known, const QDateTime& serverDate, const QDateTime& sent, const QDateTime& received);

} // namespace ClockOffset
