#include "RecurrenceList.h"

#include "Veyrune/Platform/Foundation/WholeNumber.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A list written as "1, 3, 5" keeps every day: dropping the pieces after a blank would lose days.
QStringView trimmedBlanks(QStringView piece)
{
    while (!piece.isEmpty() && isBlank(piece.front()))
        piece = piece.sliced(1);
    while (!piece.isEmpty() && isBlank(piece.back()))
        piece.chop(1);
    return piece;
}

std::optional<int> readNumber(QStringView piece)
{
    const std::optional<qint64> value = parseWholeNumber(trimmedBlanks(piece));
    if (!value)
        return std::nullopt;
    return int(std::clamp<qint64>(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

namespace RecurrenceList {

std::optional<QSet<int>> parse(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QSet<int> numbers;
    for (const QStringView piece : QStringView(*text).split(u',', Qt::SkipEmptyParts)) {
        if (const auto number = readNumber(piece))
            numbers.insert(*number);
    }
    if (numbers.isEmpty())
        return std::nullopt;
    return numbers;
}

std::optional<QString> text(const QSet<int>& numbers)
{
    if (numbers.isEmpty())
        return std::nullopt;
    QList<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList pieces;
    for (const int number : sorted)
        pieces.append(QString::number(number));
    return pieces.join(u',');
}

} // namespace RecurrenceList
