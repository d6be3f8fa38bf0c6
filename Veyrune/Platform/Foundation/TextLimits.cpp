#include "TextLimits.h"

namespace {

// Where the text's first `limit` characters end, in UTF-16 units; the whole
// size when it has no more.
qsizetype endOfCharacters(const QString& value, qsizetype limit)
{
    // A UTF-16 unit is at most one character: a text of no more units fits.
    if (value.size() <= limit)
        return value.size();
    qsizetype at = 0;
    for (qsizetype characters = 0; characters < limit && at < value.size(); ++characters)
        at += value[at].isHighSurrogate() && at + 1 < value.size() && value[at + 1].isLowSurrogate() ? 2 : 1;
    return at;
}

} // namespace

namespace TextLimits {

QString cut(const QString& value, qsizetype limit)
{
    const qsizetype end = endOfCharacters(value, limit);
    return end == value.size() ? value : value.left(end);
}

} // namespace TextLimits
