#include "IntegerText.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"

namespace IntegerText {

std::optional<qint64> parseDigits(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        const auto times = CheckedArithmetic::multiply<qint64>(value, 10);
        const auto next = times ? CheckedArithmetic::add<qint64>(*times, ch.unicode() - u'0') : std::nullopt;
        if (!next)
            return std::nullopt;
        value = *next;
    }
    return value;
}

std::optional<qint64> parseSigned(QStringView text)
{
    if (text.startsWith(u'+'))
        return parseDigits(text.mid(1));
    if (!text.startsWith(u'-'))
        return parseDigits(text);
    // The digits of the most negative value do not fit as a positive one.
    if (text == u"-9223372036854775808")
        return std::numeric_limits<qint64>::min();
    const auto magnitude = parseDigits(text.mid(1));
    return magnitude ? std::optional<qint64>(-*magnitude) : std::nullopt;
}

QString numbersOnly(const QString& text)
{
    QString kept;
    for (QChar ch : text) {
        if (ch.isNumber())
            kept.append(ch);
    }
    return kept;
}

} // namespace IntegerText
