#include "EntryText.h"

namespace {

bool isSpaceOrTab(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

namespace EntryText {

QString trimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text.at(start)))
        ++start;
    while (end > start && isSpaceOrTab(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

bool isBlank(const QString& text, BlankRule rule)
{
    if (rule == BlankRule::AnyWhitespace)
        return text.trimmed().isEmpty();
    return trimmed(text).isEmpty();
}

} // namespace EntryText
