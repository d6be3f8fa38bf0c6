#include "FieldText.h"

#include "Veyrune/Platform/Foundation/Iso8601.h"

#include <QVarLengthArray>

namespace RecordCoding {

namespace {

// Whether the text after its time separator ends in "Z", "+hh", "+hhmm" or
// "+hh:mm" (or "-"). Checked by hand: a pull reads tens of thousands of
// timestamps, and two patterns per timestamp showed in its profile.
bool hasOffset(QStringView text)
{
    qsizetype timeStart = -1;
    for (qsizetype i = 0; i < text.size() && timeStart < 0; ++i) {
        if (text[i] == u'T' || text[i] == u't' || text[i] == u' ')
            timeStart = i;
    }
    if (timeStart < 0)
        return false;
    const QStringView tail = text.mid(timeStart);
    const qsizetype n = tail.size();
    auto digit = [&](qsizetype fromEnd) { return tail[n - fromEnd] >= u'0' && tail[n - fromEnd] <= u'9'; };
    auto sign = [&](qsizetype fromEnd) {
        return n >= fromEnd && (tail[n - fromEnd] == u'+' || tail[n - fromEnd] == u'-');
    };
    if (tail.back() == u'Z' || tail.back() == u'z')
        return true;
    if (n < 3 || !digit(1) || !digit(2))
        return false;
    if (sign(3))
        return true;
    if (sign(5) && digit(3) && digit(4))
        return true;
    return sign(6) && tail[n - 3] == u':' && digit(4) && digit(5);
}

// parseDate() of a view: the response reader hands it text it has not made a
// string of.
std::optional<QDateTime> parseDateView(QStringView text)
{
    text = text.trimmed();
    if (hasOffset(text))
        return Iso8601::parse(text);
    // Text without an offset is UTC, as every time the backend keeps: a
    // column without a zone, or a row an older client wrote, sends none, and
    // refusing it would drop the whole row. A timestamp fits the buffer,
    // longer text is no timestamp and fails all the same.
    QVarLengthArray<char16_t, 48> withZone(text.utf16(), text.utf16() + text.size());
    withZone.append(u'Z');
    return Iso8601::parse(QStringView(withZone.constData(), withZone.size()));
}

// The hyphenated 36-character form, checked by hand: a pull reads several ids
// on each of tens of thousands of rows.
bool isHyphenatedUuid(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (hyphen ? c != u'-' : !hex)
            return false;
    }
    return true;
}

} // namespace

std::optional<QUuid> parseUuid(const QString& text)
{
    // Exactly the 36-character hyphenated form, in either case: nothing before
    // or after it (a trailing newline included), no braces.
    if (text.size() != 36 || !isHyphenatedUuid(text))
        return std::nullopt;
    return QUuid::fromString(text);
}

QString dateText(const QDateTime& date)
{
    return Iso8601::format(date, Iso8601::Fraction::Milliseconds);
}

std::optional<QDateTime> parseDate(const QString& text)
{
    return parseDateView(text);
}

std::optional<QDateTime> parseTimestamp(QStringView text, Timestamps accepted)
{
    if (accepted == Timestamps::OrBareDate && text.size() == 10) {
        if (const QDate day = QDate::fromString(text, Qt::ISODate); day.isValid())
            return QDateTime(day, QTime(0, 0), Qt::UTC);
    }
    return parseDateView(text);
}

QJsonObject convertFromSnakeCase(const QJsonObject& object)
{
    QJsonObject converted;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        qsizetype first = 0;
        while (first < key.size() && key[first] == u'_')
            ++first;
        qsizetype last = key.size();
        while (last > first && key[last - 1] == u'_')
            --last;
        QString camel = key.left(first);
        bool upperNext = false;
        for (qsizetype i = first; i < last; ++i) {
            if (key[i] == u'_') {
                upperNext = true;
                continue;
            }
            camel += upperNext ? key[i].toUpper() : key[i];
            upperNext = false;
        }
        camel += key.mid(last);
        converted.insert(camel, it.value());
    }
    return converted;
}

} // namespace RecordCoding
