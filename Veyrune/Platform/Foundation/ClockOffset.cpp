#include "ClockOffset.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ClockOffset {

namespace {

// The digits at `text[at, at + count)`, or -1.
int digits(std::string_view text, size_t at, size_t count)
{
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int month(std::string_view name)
{
    static constexpr std::array<std::string_view, 12> names { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
        "Aug", "Sep", "Oct", "Nov", "Dec" };
    const auto found = std::find(names.cbegin(), names.cend(), name);
    return found == names.cend() ? -1 : int(found - names.cbegin()) + 1;
}

} // namespace

// Read by position, not through a locale's format: every answer carries one.
std::optional<QDateTime> fromHttpDate(QByteArrayView field)
{
    const QByteArrayView trimmed = field.trimmed();
    const std::string_view text(trimmed.data(), size_t(trimmed.size()));
    // "Thu, 31 Dec 2026 03:46:01 GMT"
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' '
        || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    const QDate date(digits(text, 12, 4), month(text.substr(8, 3)), digits(text, 5, 2));
    const QTime time(digits(text, 17, 2), digits(text, 20, 2), digits(text, 23, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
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
