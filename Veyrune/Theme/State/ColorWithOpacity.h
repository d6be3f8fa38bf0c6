#pragma once

#include <QString>

// One colour of a panel's background list: a colour text (a table name or
// "#" and six hexadecimal digits) and the opacity it is drawn with, 0 to 1.
struct ColorWithOpacity
{
    QString colorName;
    double opacity = 1.0;

    bool operator==(const ColorWithOpacity&) const = default;
};
