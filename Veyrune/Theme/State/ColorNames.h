#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// Colours are stored as short texts: a name of the table below ("teal") or
// six hexadecimal digits ("1E90FF", "#1E90FF" in panel colour lists).
namespace ColorNames {

struct NamedColor
{
    QString name;
    QColor color;
};

// The 18 names in their fixed order. "primary", "secondary" and
// "accentColor" are the application palette's text, secondary text and
// highlight colours at the moment of the call; the others are fixed.
QList<NamedColor> namedColors();

// The colour of the first entry named exactly `text` (case matters, no
// trimming); else the hexadecimal colour in it; else blue.
QColor colorFromName(const QString& text);

// Each colour's storage text (its first table name, else "#" and its hexadecimal
// digits), joined by ",": a colour picked outside the table comes back as picked.
QString nameForColor(const QList<QColor>& colors);

// Six hexadecimal digits after surrounding white space and one optional "#"
// are removed, read as one signed number (so a sign and five digits pass);
// opaque. None for anything else.
std::optional<QColor> colorFromHex(QStringView text);

// A colour code as the calendar's item detail reads a category's: trimmed of
// everything but letters and digits at both ends, then its leading
// hexadecimal digits (after an optional "0x") read as one number, split by
// the trimmed text's length: 3 as RGB (each digit doubled), 6 as RRGGBB,
// 8 as AARRGGBB. None for any other length or a text that starts otherwise.
std::optional<QColor> colorFromHexCode(QStringView text);

// Six upper-case hexadecimal digits, no "#".
QString hexString(const QColor& color);

// How a colour picked by the user is stored: its table name, else "#" and
// its hexadecimal digits.
QString storageText(const QColor& color);

} // namespace ColorNames
