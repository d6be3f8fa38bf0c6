#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The standard integer reading of stored and typed numbers: an optional single
// leading "+" or "-", then one or more ASCII digits 0–9 and nothing else (no
// blanks, no fraction, no "0x", no other scripts' digits), within 64 bits.
// Leading zeros are allowed ("007" reads 7).
std::optional<qint64> parseWholeNumber(QStringView text);
// What a field that takes numbers only keeps of typed or pasted text ("1a2"
// gives "12").
QString numbersOnly(QStringView text);
