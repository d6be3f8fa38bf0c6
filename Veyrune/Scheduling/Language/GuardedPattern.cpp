#include "GuardedPattern.h"

#include <algorithm>

namespace {

QRegularExpression compiled(const QString& pattern, GuardedPattern::Case letters)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (letters == GuardedPattern::Case::insensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(pattern, options);
}

bool& guarding()
{
    static bool enabled = true;
    return enabled;
}

} // namespace

void GuardedPattern::setGuarding(bool enabled)
{
    guarding() = enabled;
}

GuardedPattern::GuardedPattern(const QString& pattern, Case letters, QStringList anyOf)
    : m_pattern(compiled(pattern, letters))
    , m_anyOf(std::move(anyOf))
{ }

GuardedPattern GuardedPattern::withDigit(const QString& pattern, Case letters)
{
    GuardedPattern guarded(pattern, letters, {});
    guarded.m_needsDigit = true;
    return guarded;
}

bool GuardedPattern::mayMatch(const SentenceText& text) const
{
    if (!guarding())
        return true;
    if (m_needsDigit)
        return text.holdsDigit();
    return std::any_of(m_anyOf.begin(), m_anyOf.end(),
        [&text](const QString& word) { return text.containsIgnoringCase(word); });
}

QRegularExpressionMatch GuardedPattern::match(const SentenceText& text) const
{
    return mayMatch(text) ? m_pattern.match(text.text()) : QRegularExpressionMatch();
}

QRegularExpressionMatchIterator GuardedPattern::globalMatch(const SentenceText& text) const
{
    return mayMatch(text) ? m_pattern.globalMatch(text.text()) : QRegularExpressionMatchIterator();
}

void GuardedPattern::removeFrom(SentenceText& text) const
{
    if (!mayMatch(text))
        return;
    QString rest = text.text();
    rest.remove(m_pattern);
    if (rest.size() != text.text().size())
        text = SentenceText(std::move(rest));
}
