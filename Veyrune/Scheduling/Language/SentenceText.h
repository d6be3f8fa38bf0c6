#pragma once

#include <QString>
#include <QStringView>

#include <bitset>
#include <initializer_list>
#include <span>

// A sentence (or what is left of one) with a quick index of the letter pairs
// it holds, so that the hundreds of phrases and pattern words the readers test
// are mostly ruled out by a few bit tests instead of a substring search. The
// answers are those of plain substring tests.
class SentenceText
{
public:
    explicit SentenceText(QString text);

    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Case-sensitive, anywhere, also inside words.
    bool contains(QStringView phrase) const;
    bool containsAny(std::span<const QStringView> phrases) const;
    bool containsAny(std::initializer_list<QStringView> phrases) const;
    // Ignoring case, as a case-insensitive pattern compares letters; for words
    // of the Basic Multilingual Plane, as all the readers' words are.
    bool containsIgnoringCase(QStringView word) const;
    // A decimal digit in any script (or a character outside the basic plane that may be one).
    bool holdsDigit() const { return m_holdsDigit; }

private:
    static std::size_t pairIndex(QChar first, QChar second);
    bool mayHold(QStringView phrase) const;

    QString m_text;
    std::bitset<4096> m_pairs;
    bool m_holdsDigit = false;
};
