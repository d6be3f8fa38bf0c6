#include "TitleCleaner.h"

#include "ClockTimes.h"
#include "GuardedPattern.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace TitleCleaner {

namespace {

using Case = GuardedPattern::Case;

const QList<GuardedPattern>& leadingPatterns()
{
    static const QList<GuardedPattern> patterns {
        { R"(^add\s+a\s+goal\s+(for\s+)?)", Case::insensitive, { "add" } },
        { R"(^create\s+a\s+goal\s+(for\s+)?)", Case::insensitive, { "create" } },
        { R"(^make\s+a\s+goal\s+(for\s+)?)", Case::insensitive, { "make" } },
        { R"(^new\s+goal\s+(for\s+)?)", Case::insensitive, { "new" } },
        { R"(^add\s+goal\s+(for\s+)?)", Case::insensitive, { "add" } },
        { R"(^create\s+goal\s+(for\s+)?)", Case::insensitive, { "create" } },
        { R"(^schedule\s+)", Case::insensitive, { "schedule" } },
        { R"(^i\s+want\s+to\s+)", Case::insensitive, { "want" } },
        { R"(^i\s+need\s+to\s+)", Case::insensitive, { "need" } },
        { R"(^remind\s+me\s+to\s+)", Case::insensitive, { "remind" } },
    };
    return patterns;
}

// All but the shortcut and the bare time-of-day patterns run to the end of the
// text, so a detail cuts everything after it.
const QList<GuardedPattern>& trailingPatterns()
{
    static const QList<GuardedPattern> patterns {
        // Cut where the sentence names a shortcut to run, as the shortcut reader takes it.
        { R"(\s+(and\s+)?run\s+(?:shortcut\s+["']?[\w\s]+["']?|["'][\w\s]+["']|[\w\s]+\s+shortcut)\s*$)",
            Case::insensitive, { "run" } },
        { R"(\s+(with\s+)?shortcut\s+["']?[\w\s]+["']?\s*$)", Case::insensitive, { "shortcut" } },
        { R"(\s+split\s+into\s+.*$)", Case::insensitive, { "split" } },
        { QStringLiteral(R"(\s+(?:in(?:to)?\s+)?(?:\d+|(?:)") + ClockTimes::numberWordAlternatives()
                + QStringLiteral(R"()\b)\s+(sessions?|blocks?|parts?|pieces?).*$)"),
            Case::insensitive, { "session", "block", "part", "piece" } },
        { R"(\s+(starting|beginning|ending|end|start|begin|finish|finishes).*$)", Case::insensitive,
            { "start", "begin", "end", "finish" } },
        { R"(\s+at\s+\d{1,2}.*$)", Case::insensitive, { "at" } },
        { R"(\s+with\s+\d+\s+(minute|min|hour|day|week|month).*$)", Case::insensitive, { "with" } },
        { R"(\s+by\s+(tomorrow|today|tonight|next|end|\d).*$)", Case::insensitive, { "by" } },
        { R"(\s+on\s+(monday|tuesday|wednesday|thursday|friday|saturday|sunday|tomorrow|today|the|\d).*$)",
            Case::insensitive, { "on" } },
        { R"(\s+(every|daily|weekly|monthly|yearly)\s+.*$)", Case::insensitive, { "every", "ly" } },
        { R"(\s+(everyday|each\s+day)\s+.*$)", Case::insensitive, { "everyday", "each" } },
        { R"(\s+per\s+(day|week|month|year|hour)\s*.*$)", Case::insensitive, { "per" } },
        { R"(\s+(in\s+the\s+)?(early\s+)?(morning|afternoon|evening|night|mornings|afternoons|evenings|nights)\s*$)",
            Case::insensitive, { "morning", "noon", "evening", "night" } },
        { R"(\s+(in\s+the\s+)?(early\s+)?(morning|afternoon|evening|night|mornings|afternoons|evenings|nights)\s+and\s+.*$)",
            Case::insensitive, { "morning", "noon", "evening", "night" } },
        { R"(\s+for\s+\d+\s+(minute|hour|day|week|month)s?.*$)", Case::insensitive, { "for" } },
        { R"(\s+(priority|urgent|important)\s*\d*.*$)", Case::insensitive,
            { "priority", "urgent", "important" } },
        { R"(\s+tomorrow.*$)", Case::insensitive, { "tomorrow" } },
        { R"(\s+today.*$)", Case::insensitive, { "today" } },
        { R"(\s+tonight.*$)", Case::insensitive, { "tonight" } },
        { R"(\s+next\s+(week|month|monday|tuesday|wednesday|thursday|friday|saturday|sunday).*$)",
            Case::insensitive, { "next" } },
        { R"(\s+in\s+\d+\s+(day|week|month|hour|minute)s?.*$)", Case::insensitive, { "in" } },
    };
    return patterns;
}

constexpr QStringView consonants = u"bcdfghjklmnpqrstvwxyz";
constexpr QStringView vowels = u"aeiouy";
// Letters English doubles at the end of the verb itself, not for its -ing.
constexpr QStringView keptPairs = u"lsfz";

constexpr QStringView silentEVerbs[] = { u"make", u"take", u"write", u"practice", u"use", u"require",
    u"achieve", u"complete", u"create", u"delete", u"manage", u"organize", u"schedule" };

bool isSilentEVerb(const QString& word)
{
    for (const QStringView verb : silentEVerbs) {
        if (word == verb)
            return true;
    }
    return false;
}

// The first character upper-cased, which may give more than one ("ß" gives "SS").
QString capitalised(const QString& text)
{
    const qsizetype length = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
    return text.first(length).toUpper() + text.sliced(length);
}

} // namespace

QString cleanTitle(const QString& trimmed)
{
    SentenceText rest(trimmed);
    for (const GuardedPattern& pattern : leadingPatterns())
        pattern.removeFrom(rest);
    for (const GuardedPattern& pattern : trailingPatterns())
        pattern.removeFrom(rest);
    const QString title = baseFormOfLeadingGerund(rest.text().trimmed());
    if (title.isEmpty())
        return title;
    return capitalised(title);
}

QString baseFormOfLeadingGerund(const QString& text)
{
    QStringList words = text.split(u' ');
    const QString first = words.first().toLower();
    if (!first.endsWith(u"ing"))
        return text;
    QString stem = first.chopped(3);
    // "bring", "sing" and "something" are words of their own, not a verb's
    // -ing: cutting them would corrupt what the user wrote.
    if (!std::any_of(stem.cbegin(), stem.cend(), [](QChar c) { return vowels.contains(c); })
        || first.endsWith(u"thing"))
        return text;
    const qsizetype n = stem.size();
    // "runn" and "swimm" lose their doubled letter; "call", "pass", "stuff",
    // "buzz" and a short "add" keep theirs.
    if (n > 3 && stem[n - 1] == stem[n - 2] && consonants.contains(stem[n - 1])
        && !keptPairs.contains(stem[n - 1]))
        stem.chop(1);
    const QString silentE = stem + u'e';
    words.first() = isSilentEVerb(silentE) ? silentE : stem;
    return words.join(u' ');
}

} // namespace TitleCleaner
