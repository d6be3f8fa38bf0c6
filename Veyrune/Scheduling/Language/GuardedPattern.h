#pragma once

#include "SentenceText.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A sentence pattern together with the words one of which every match holds.
// A text with none of them cannot match, so the pattern is not run there: a
// sentence names few of the things the readers look for, and a substring test
// costs far less than a regular-expression search. Patterns use the Unicode
// meanings of \w, \d, \s and \b, so names and spaces beyond ASCII read as such.
class GuardedPattern
{
public:
    enum class Case { sensitive, insensitive };

    // `anyOf` in lower case; the words are looked for ignoring case, which a
    // case-sensitive pattern's words also pass.
    GuardedPattern(const QString& pattern, Case letters, QStringList anyOf);
    // For patterns whose only certain part is a decimal digit.
    static GuardedPattern withDigit(const QString& pattern, Case letters);

    bool mayMatch(const SentenceText& text) const;
    // The leftmost match, or no match.
    QRegularExpressionMatch match(const SentenceText& text) const;
    // Every match left to right, none overlapping.
    QRegularExpressionMatchIterator globalMatch(const SentenceText& text) const;
    // Removes every match from the text.
    void removeFrom(SentenceText& text) const;

    // Tests switch the guards off to show that they never change an answer.
    static void setGuarding(bool enabled);

private:
    QRegularExpression m_pattern;
    QStringList m_anyOf;
    bool m_needsDigit = false;
};
