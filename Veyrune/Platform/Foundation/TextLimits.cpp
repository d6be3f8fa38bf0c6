#include "TextLimits.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The characters (code points) of value[from, to): a surrogate pair is one.
qsizetype charactersIn(const QString& value, qsizetype from, qsizetype to)
{
    qsizetype characters = 0;
    for (qsizetype at = from; at < to; ++at) {
        if (!(value[at].isLowSurrogate() && at > from && value[at - 1].isHighSurrogate()))
            ++characters;
    }
    return characters;
}

} // namespace

namespace TextLimits {

qsizetype characters(const QString& value)
{
    return charactersIn(value, 0, value.size());
}

// What the user sees as one character (a flag, a face with its skin tone, a
// family joined by zero-width joiners, a keycap, a letter with its accents)
// is several code points: a cut inside one would leave half a flag or a
// stray accent, so it ends where a whole one ends.
QString cut(const QString& value, qsizetype limit)
{
    // A UTF-16 unit is at most one character: a text of no more units fits.
    if (value.size() <= limit)
        return value;
    if (limit <= 0)
        return {};
    // A boundary depends on the text before it and on the one unit after it,
    // and `limit` characters span at most twice as many units: the rest of a
    // long paste is never looked at. The end of the scanned part counts more
    // than `limit` characters before it, so its boundary is never taken.
    const qsizetype scanned = std::min(value.size(), 2 * limit + 2);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, value.constData(), scanned);
    qsizetype kept = 0;
    qsizetype characters = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        characters += charactersIn(value, kept, next);
        if (characters > limit)
            break;
        kept = next;
    }
    return kept == value.size() ? value : value.left(kept);
}

} // namespace TextLimits
