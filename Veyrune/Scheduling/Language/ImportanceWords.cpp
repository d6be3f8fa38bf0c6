#include "ImportanceWords.h"

#include "GuardedPattern.h"
#include "PatternSearch.h"

#include <algorithm>
#include <span>

namespace ImportanceWords {

namespace {

struct PhraseGroup
{
    std::span<const QStringView> phrases;
    qint64 value;
};

// "not urgent" comes first, or "urgent" inside it would make it pressing.
constexpr QStringView notUrgent[] = { u"not urgent" };
constexpr QStringView highPriority[] = { u"high priority", u"urgent", u"critical", u"asap", u"top priority" };
constexpr QStringView mediumPriority[] = { u"medium priority", u"important", u"moderate priority" };
constexpr QStringView lowPriority[] = { u"low priority", u"when possible" };
constexpr PhraseGroup priorityGroups[]
    = { { notUrgent, 2 }, { highPriority, 9 }, { mediumPriority, 5 }, { lowPriority, 2 } };

constexpr QStringView hard[] = { u"hard", u"difficult", u"challenging" };
constexpr QStringView easy[] = { u"easy", u"simple" };
constexpr PhraseGroup difficultyGroups[] = { { hard, 8 }, { easy, 2 } };

// "priority 7" or "difficulty 3"; a number too large for 64 bits is no number.
std::optional<qint64> explicitNumber(const GuardedPattern& pattern, const SentenceText& text)
{
    const auto number = PatternSearch::numberInMatch(pattern.match(text));
    if (!number)
        return std::nullopt;
    return std::clamp<qint64>(*number, 1, 10);
}

std::optional<qint64> firstGroupFound(const SentenceText& text, std::span<const PhraseGroup> groups)
{
    for (const PhraseGroup& group : groups) {
        if (text.containsAny(group.phrases))
            return group.value;
    }
    return std::nullopt;
}

// An explicit number wins over the phrases.
std::optional<qint64> scale(
    const GuardedPattern& pattern, std::span<const PhraseGroup> groups, const SentenceText& text)
{
    if (const auto number = explicitNumber(pattern, text))
        return number;
    return firstGroupFound(text, groups);
}

} // namespace

std::optional<qint64> parsePriority(const SentenceText& lowerCased)
{
    static const GuardedPattern pattern(
        R"(priority\s+(\d+))", GuardedPattern::Case::sensitive, { "priority" });
    return scale(pattern, priorityGroups, lowerCased);
}

std::optional<qint64> parseDifficulty(const SentenceText& lowerCased)
{
    static const GuardedPattern pattern(
        R"(difficulty\s+(\d+))", GuardedPattern::Case::sensitive, { "difficulty" });
    return scale(pattern, difficultyGroups, lowerCased);
}

std::optional<QStringList> parseCategoryKeywords(const SentenceText& lowerCased)
{
    static constexpr QStringView keywords[] = { u"work", u"fitness", u"health", u"learning", u"personal",
        u"social", u"meeting", u"gym", u"exercise", u"study", u"reading", u"coding", u"creative", u"writing",
        u"errands", u"home", u"finance" };
    QStringList found;
    for (const QStringView keyword : keywords) {
        if (lowerCased.contains(keyword))
            found.append(keyword.toString());
    }
    if (found.isEmpty())
        return std::nullopt;
    return found;
}

} // namespace ImportanceWords
