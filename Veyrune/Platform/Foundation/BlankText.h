#pragma once

#include <QString>

// Text trimmed of spaces and tabs at both ends only: a line break is text
// (a name or a place typed over two lines keeps its break).
inline QString trimmedOfBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(start, end - start);
}
