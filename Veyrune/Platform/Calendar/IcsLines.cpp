#include "IcsLines.h"

#include "IcsCodec.h"

#include <QByteArrayView>
#include <QString>

#include <cstring>

namespace {

// Room for a line's name and parameters beside its value.
constexpr qsizetype NameRoom = 1024;

// The characters a line of this text may hold: twice the characters the
// reader keeps (an escaped character, "\n" or "\,", is written as two) and
// its name's room.
constexpr qsizetype budgetFor(qsizetype kept)
{
    return 2 * kept + NameRoom;
}

constexpr qsizetype TitleLine = budgetFor(IcsCodec::MaximumTitle);
constexpr qsizetype TextLine = budgetFor(IcsCodec::MaximumText);

bool isOneOf(QByteArrayView name, std::initializer_list<QByteArrayView> names)
{
    for (const QByteArrayView each : names) {
        if (name.compare(each, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isTitleLike(QByteArrayView name)
{
    return isOneOf(name, { "SUMMARY", "LOCATION", "URL", "UID" });
}

// The texts the reader cuts to the store's limits and counts there.
bool isCountedByReader(QByteArrayView name)
{
    return isTitleLike(name) || isOneOf(name, { "DESCRIPTION" });
}

// Where the line after the one from `at` begins: past its line break and
// past every folded continuation (a line that begins with a space or tab).
qsizetype endOfLine(const char* data, qsizetype size, qsizetype at)
{
    for (;;) {
        const void* newline = std::memchr(data + at, '\n', size_t(size - at));
        const qsizetype next = newline ? static_cast<const char*>(newline) - data + 1 : size;
        if (next >= size || (data[next] != ' ' && data[next] != '\t'))
            return next;
        at = next;
    }
}

QByteArrayView nameOf(const char* data, qsizetype at, qsizetype end)
{
    qsizetype stop = at;
    while (stop < end && data[stop] != ';' && data[stop] != ':' && data[stop] != '\r' && data[stop] != '\n')
        ++stop;
    return QByteArrayView(data + at, stop - at);
}

// The line from `at` unfolded, up to `cap` bytes; whether all of it fit.
std::pair<QByteArray, bool> unfolded(const char* data, qsizetype at, qsizetype end, qsizetype cap)
{
    QByteArray line;
    line.reserve(std::min(cap, end - at));
    qsizetype from = at;
    while (from < end && line.size() < cap) {
        const void* newline = std::memchr(data + from, '\n', size_t(end - from));
        qsizetype stop = newline ? static_cast<const char*>(newline) - data : end;
        const qsizetype next = newline ? stop + 1 : end;
        if (stop > from && data[stop - 1] == '\r')
            --stop;
        line.append(data + from, std::min(stop - from, cap - line.size()));
        // A continuation's first space or tab is the fold, not the text.
        from = next < end ? next + 1 : end;
    }
    return { line, from >= end };
}

// The line cut to `budget` characters, or none when it has no more.
std::optional<QByteArray> cutLine(const char* data, qsizetype at, qsizetype end, qsizetype budget)
{
    // A character is at most four bytes: this many hold `budget` whole ones
    // before any that the cap splits.
    const auto [line, whole] = unfolded(data, at, end, 4 * budget + 3);
    const QString decoded = QString::fromUtf8(line);
    const QString kept = TextLimits::cut(decoded, budget);
    if (whole && kept.size() == decoded.size())
        return std::nullopt;
    QByteArray cut = kept.toUtf8();
    // Half an escape would take the line break for its character.
    qsizetype backslashes = 0;
    while (backslashes < cut.size() && cut[cut.size() - 1 - backslashes] == '\\')
        ++backslashes;
    if (backslashes % 2 == 1)
        cut.chop(1);
    return cut + "\r\n";
}

} // namespace

namespace IcsLines {

Bounded bounded(const QByteArray& text)
{
    Bounded result;
    const char* data = text.constData();
    const qsizetype size = text.size();
    // Up to here the text went into the result unchanged; nothing is copied
    // until a line is cut.
    qsizetype copied = 0;
    bool cutAny = false;
    for (qsizetype at = 0; at < size;) {
        const qsizetype end = endOfLine(data, size, at);
        // A line of no more bytes than the shortest budget has no more characters.
        if (end - at > TitleLine) {
            const QByteArrayView name = nameOf(data, at, end);
            const qsizetype budget = isTitleLike(name) ? TitleLine : TextLine;
            if (end - at > budget) {
                if (const std::optional<QByteArray> cut = cutLine(data, at, end, budget)) {
                    result.text.append(data + copied, at - copied).append(*cut);
                    copied = end;
                    cutAny = true;
                    if (!isCountedByReader(name))
                        ++result.cuts;
                }
            }
        }
        at = end;
    }
    if (!cutAny)
        result.text = text;
    else
        result.text.append(data + copied, size - copied);
    return result;
}

} // namespace IcsLines
