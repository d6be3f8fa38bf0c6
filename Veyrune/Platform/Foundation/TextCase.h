#pragma once

#include <QStringView>

// Whether `text` is `lowerName` in any letter case, `lowerName` being
// lower-case ASCII (a kind or status name). The same answer as Qt's
// case-insensitive compare, which folds every character through the Unicode
// tables; ASCII letters, which stored names are, fold by one bit, and only a
// text with other characters takes Qt's way.
inline bool isInAnyCase(QStringView text, QStringView lowerName)
{
    if (text.size() != lowerName.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return text.compare(lowerName, Qt::CaseInsensitive) == 0;
        const char16_t folded = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        if (folded != lowerName[i].unicode())
            return false;
    }
    return true;
}
