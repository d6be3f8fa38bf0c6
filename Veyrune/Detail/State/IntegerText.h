#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Whole numbers typed by the user, read strictly: no blanks, no fraction, no
// grouping, only the ASCII digits 0 to 9 (a "½" or an Arabic-Indic digit is
// no digit here), and a value that fits 64 bits.
namespace IntegerText {

// An optional single leading "+" or "-", then one or more digits.
std::optional<qint64> parseSigned(QStringView text);
// Digits only.
std::optional<qint64> parseDigits(QStringView text);
// `text` without the characters that are not numbers, as a field that
// accepts numbers only filters what is typed or pasted ("1a2" gives "12").
QString numbersOnly(const QString& text);

} // namespace IntegerText
