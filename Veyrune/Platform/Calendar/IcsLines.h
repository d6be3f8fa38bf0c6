#pragma once

#include <QByteArray>

// Content lines as libical may be handed them. libical's parser takes time
// that grows with the square of a line's length (a 20 MB SUMMARY keeps it
// busy for most of a minute), though the reader keeps no more than a
// title's or a description's worth of any text; so a line, with its folded
// continuations, longer than what the reader could keep of it is cut first,
// at a character boundary, and handed on unfolded.
namespace IcsLines {

struct Bounded
{
    QByteArray text;
    // The lines cut whose text the reader does not cut, and count, again:
    // every line but a title, a place, a description, a uid or a url.
    int cuts = 0;
};

// The text itself when no line is too long.
Bounded bounded(const QByteArray& text);

} // namespace IcsLines
