#include "SentenceText.h"

namespace {

// Case folding with the common case, ASCII, done inline.
std::size_t folded(QChar ch)
{
    const char16_t code = ch.unicode();
    if (code < 0x80)
        return code >= u'A' && code <= u'Z' ? code + (u'a' - u'A') : code;
    return ch.toCaseFolded().unicode();
}

} // namespace

SentenceText::SentenceText(QString text)
    : m_text(std::move(text))
{
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar ch = m_text[i];
        m_holdsDigit = m_holdsDigit || ch.isDigit() || ch.isSurrogate();
        if (i + 1 < m_text.size())
            m_pairs.set(pairIndex(ch, m_text[i + 1]));
    }
}

// Pairs are indexed by their case-folded letters, so one index serves exact
// and case-insensitive tests; unrelated pairs may share a bit, which only
// sends a test on to the real search.
std::size_t SentenceText::pairIndex(QChar first, QChar second)
{
    return ((folded(first) << 6) ^ folded(second)) & 4095;
}

bool SentenceText::mayHold(QStringView phrase) const
{
    for (qsizetype i = 0; i + 1 < phrase.size(); ++i) {
        if (!m_pairs.test(pairIndex(phrase[i], phrase[i + 1])))
            return false;
    }
    return true;
}

bool SentenceText::contains(QStringView phrase) const
{
    return mayHold(phrase) && m_text.contains(phrase);
}

bool SentenceText::containsAny(std::span<const QStringView> phrases) const
{
    for (const QStringView phrase : phrases) {
        if (contains(phrase))
            return true;
    }
    return false;
}

bool SentenceText::containsAny(std::initializer_list<QStringView> phrases) const
{
    return containsAny(std::span(phrases.begin(), phrases.size()));
}

bool SentenceText::containsIgnoringCase(QStringView word) const
{
    return mayHold(word) && m_text.contains(word, Qt::CaseInsensitive);
}
