#include "PatternSearch.h"

#include "Veyrune/Platform/Foundation/WholeNumber.h"

namespace PatternSearch {

std::optional<qint64> readInteger(QStringView digits)
{
    // A sign is not a digit: only the signless form is read here.
    if (digits.startsWith(u'+') || digits.startsWith(u'-'))
        return std::nullopt;
    return parseWholeNumber(digits);
}

QString decimalDigits(QStringView text)
{
    QString digits;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t code = text[i].isHighSurrogate() && i + 1 < text.size()
            ? QChar::surrogateToUcs4(text[i], text[i + 1])
            : text[i].unicode();
        if (QChar::isDigit(code))
            digits += text.mid(i, QChar::requiresSurrogates(code) ? 2 : 1);
        if (QChar::requiresSurrogates(code))
            ++i;
    }
    return digits;
}

std::optional<qint64> numberInMatch(const QRegularExpressionMatch& match)
{
    if (!match.hasMatch())
        return std::nullopt;
    return readInteger(decimalDigits(match.capturedView()));
}

QString trimmedOfSpaces(QStringView text)
{
    const auto isSpace = [](QChar ch) { return ch == u'\t' || ch.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

} // namespace PatternSearch
