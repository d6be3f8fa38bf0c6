#include "WholeNumber.h"

#include "CheckedArithmetic.h"

std::optional<qint64> parseWholeNumber(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const qint64 digit = c.unicode() - u'0';
        // Built toward the sign, so that the most negative value fits too.
        const auto shifted = CheckedArithmetic::multiply<qint64>(value, 10);
        const auto next
            = shifted ? CheckedArithmetic::add<qint64>(*shifted, negative ? -digit : digit) : std::nullopt;
        if (!next)
            return std::nullopt;
        value = *next;
    }
    return value;
}

QString numbersOnly(QStringView text)
{
    QString kept;
    for (const QChar ch : text) {
        if (ch.isNumber())
            kept.append(ch);
    }
    return kept;
}
