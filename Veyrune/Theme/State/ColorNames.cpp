#include "ColorNames.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct FixedColor
{
    const char16_t* name;
    QRgb rgb;
};

// The standard colours of the names, as bright as they read on light and dark panels alike.
constexpr std::array<FixedColor, 15> FixedColors { {
    { u"red", 0xFF3B30 },
    { u"orange", 0xFF9500 },
    { u"yellow", 0xFFCC00 },
    { u"green", 0x34C759 },
    { u"mint", 0x00C7BE },
    { u"teal", 0x30B0C7 },
    { u"cyan", 0x32ADE6 },
    { u"blue", 0x007AFF },
    { u"indigo", 0x5856D6 },
    { u"purple", 0xAF52DE },
    { u"pink", 0xFF2D55 },
    { u"brown", 0xA2845E },
    { u"gray", 0x8E8E93 },
    { u"white", 0xFFFFFF },
    { u"black", 0x000000 },
} };

QColor blue()
{
    return QColor::fromRgb(0x007AFF);
}

bool sameColor(const QColor& a, const QColor& b)
{
    return a.isValid() && b.isValid() && a.rgba() == b.rgba();
}

std::optional<int> hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return std::nullopt;
}

int component(double value)
{
    return int(std::lround(value * 255.0));
}

} // namespace

namespace ColorNames {

QList<NamedColor> namedColors()
{
    QList<NamedColor> colors;
    colors.reserve(18);
    for (const FixedColor& fixed : FixedColors)
        colors.append({ QString::fromUtf16(fixed.name), QColor::fromRgb(fixed.rgb) });
    const QPalette palette = QGuiApplication::palette();
    colors.append({ QStringLiteral("primary"), palette.color(QPalette::WindowText) });
    colors.append({ QStringLiteral("secondary"), palette.color(QPalette::PlaceholderText) });
    colors.append({ QStringLiteral("accentColor"), palette.color(QPalette::Highlight) });
    return colors;
}

QColor colorFromName(const QString& text)
{
    // The fixed names first, without building the table: a calendar rebuild
    // asks for "gray" for every sleep and unavailable period it draws.
    for (const FixedColor& fixed : FixedColors) {
        if (text == QStringView(fixed.name))
            return QColor::fromRgb(fixed.rgb);
    }
    for (const NamedColor& entry : namedColors()) {
        if (entry.name == text)
            return entry.color;
    }
    return colorFromHex(text).value_or(blue());
}

QString nameForColor(const QList<QColor>& colors)
{
    QStringList names;
    for (const QColor& color : colors)
        names.append(storageText(color));
    return names.join(u',');
}

std::optional<QColor> colorFromHex(QStringView text)
{
    QStringView digits = text.trimmed();
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    if (digits.size() != 6)
        return std::nullopt;
    // A sign is part of the number, as a signed base-16 reading takes it.
    const bool negative = digits.front() == u'-';
    const bool signedNumber = negative || digits.front() == u'+';
    qint64 value = 0;
    for (QChar c : digits.mid(signedNumber ? 1 : 0)) {
        const auto digit = hexDigit(c);
        if (!digit)
            return std::nullopt;
        value = value * 16 + *digit;
    }
    if (negative)
        value = -value;
    const auto bits = quint32(value); // two's complement for negative values
    return QColor::fromRgb(int((bits >> 16) & 0xFF), int((bits >> 8) & 0xFF), int(bits & 0xFF));
}

std::optional<QColor> colorFromHexCode(QStringView text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && !text[first].isLetterOrNumber())
        ++first;
    while (end > first && !text[end - 1].isLetterOrNumber())
        --end;
    const QStringView code = text.mid(first, end - first);
    QStringView digits = code;
    if (digits.startsWith(u"0x", Qt::CaseInsensitive) && digits.size() > 2 && hexDigit(digits[2]))
        digits = digits.mid(2);
    if (digits.isEmpty() || !hexDigit(digits.front()))
        return std::nullopt;
    quint64 n = 0;
    for (QChar c : digits) {
        const auto digit = hexDigit(c);
        if (!digit)
            break;
        // Only the low 32 bits are ever split into components.
        n = (n << 4 | quint64(*digit)) & 0xFFFFFFFFFFULL;
    }
    const auto byte = [n](int shift) { return int((n >> shift) & 0xFF); };
    switch (code.size()) {
    case 3:
        return QColor::fromRgb(int((n >> 8) & 0xF) * 17, int((n >> 4) & 0xF) * 17, int(n & 0xF) * 17);
    case 6:
        return QColor::fromRgb(byte(16), byte(8), byte(0));
    case 8:
        return QColor::fromRgb(byte(16), byte(8), byte(0), byte(24));
    default:
        return std::nullopt;
    }
}

QString hexString(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return QStringLiteral("%1%2%3")
        .arg(component(rgb.redF()), 2, 16, QLatin1Char('0'))
        .arg(component(rgb.greenF()), 2, 16, QLatin1Char('0'))
        .arg(component(rgb.blueF()), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString storageText(const QColor& color)
{
    for (const NamedColor& entry : namedColors()) {
        if (sameColor(entry.color, color))
            return entry.name;
    }
    return u'#' + hexString(color);
}

} // namespace ColorNames
