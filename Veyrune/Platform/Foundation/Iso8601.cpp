#include "Iso8601.h"

namespace {

// Only ASCII digits: QChar::isDigit also takes fullwidth and other scripts' digits.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool readDigits(QStringView text, qsizetype& pos, int count, int& out)
{
    if (pos + count > text.size())
        return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[pos + i];
        if (!isAsciiDigit(c))
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    pos += count;
    out = value;
    return true;
}

bool expect(QStringView text, qsizetype& pos, QChar c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

// Offset in seconds east of UTC, or nullopt when the text has none or a bad one.
std::optional<int> readOffset(QStringView text, qsizetype& pos)
{
    if (pos >= text.size())
        return std::nullopt;
    const QChar sign = text[pos];
    if (sign == u'Z' || sign == u'z') {
        ++pos;
        return 0;
    }
    if (sign != u'+' && sign != u'-')
        return std::nullopt;
    ++pos;
    int hours = 0;
    int minutes = 0;
    if (!readDigits(text, pos, 2, hours))
        return std::nullopt;
    if (pos < text.size()) {
        expect(text, pos, u':');
        if (!readDigits(text, pos, 2, minutes))
            return std::nullopt;
    }
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return sign == u'-' ? -seconds : seconds;
}

} // namespace

namespace Iso8601 {

// Written with its "Z": the server reads text without a zone in its own
// session's zone, which need not be UTC, and would move the time by it.
QString format(const QDateTime& dateTime, Fraction fraction)
{
    const QDateTime utc = dateTime.toUTC();
    return utc.toString(fraction == Fraction::Milliseconds ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")
                                                           : QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

std::optional<QDateTime> parse(QStringView text)
{
    text = text.trimmed();
    qsizetype pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readDigits(text, pos, 4, year) || !expect(text, pos, u'-') || !readDigits(text, pos, 2, month)
        || !expect(text, pos, u'-') || !readDigits(text, pos, 2, day))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != u'T' && text[pos] != u't' && text[pos] != u' '))
        return std::nullopt;
    ++pos;
    if (!readDigits(text, pos, 2, hour) || !expect(text, pos, u':') || !readDigits(text, pos, 2, minute)
        || !expect(text, pos, u':') || !readDigits(text, pos, 2, second))
        return std::nullopt;

    int milliseconds = 0;
    if (pos < text.size() && (text[pos] == u'.' || text[pos] == u',')) {
        ++pos;
        int digits = 0;
        while (pos < text.size() && isAsciiDigit(text[pos])) {
            if (digits < 3)
                milliseconds = milliseconds * 10 + (text[pos].unicode() - u'0');
            ++digits;
            ++pos;
        }
        if (digits == 0 || digits > 9)
            return std::nullopt;
        for (int i = digits; i < 3; ++i)
            milliseconds *= 10;
    }

    const std::optional<int> offset = readOffset(text, pos);
    if (!offset || pos != text.size())
        return std::nullopt;

    const QDate date(year, month, day);
    const QTime time(hour, minute, second, milliseconds);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The offset can carry an instant out of the four-digit years, which the
    // writer would then write as a year that no reader (this one included) takes.
    const QDateTime instant = QDateTime(date, time, Qt::UTC).addSecs(-*offset);
    if (instant.date().year() < 1 || instant.date().year() > 9999)
        return std::nullopt;
    return instant;
}

} // namespace Iso8601
