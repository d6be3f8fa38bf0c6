#include "NamedDetails.h"

#include "ClockTimes.h"
#include "GuardedPattern.h"
#include "PatternSearch.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QList>

namespace NamedDetails {

namespace {

using Case = GuardedPattern::Case;

// The first group of the first pattern whose trimmed group has two characters or more.
template <typename Trim>
std::optional<QString> firstNamed(const QList<GuardedPattern>& patterns, const SentenceText& text, Trim trim)
{
    for (const GuardedPattern& pattern : patterns) {
        const QRegularExpressionMatch match = pattern.match(text);
        if (!match.hasMatch())
            continue;
        const QString name = trim(match.capturedView(1));
        if (name.size() >= 2)
            return name;
    }
    return std::nullopt;
}

QStringList namesSplitAt(const QString& names, QStringView separator)
{
    QStringList kept;
    for (const QStringView piece : QStringView(names).split(separator)) {
        const QString name = piece.trimmed().toString();
        if (!name.isEmpty())
            kept.append(name);
    }
    return kept;
}

QString singular(const QString& unit)
{
    if (unit == u"glasses" || unit == u"glass")
        return QStringLiteral("glass");
    return unit.endsWith(u's') ? unit.chopped(1) : unit;
}

QString periodName(const QString& period)
{
    if (period == u"daily")
        return QStringLiteral("day");
    if (period == u"weekly")
        return QStringLiteral("week");
    if (period == u"monthly")
        return QStringLiteral("month");
    return period;
}

} // namespace

std::optional<QString> parseLocation(const SentenceText& trimmed)
{
    // A clock time is never a place: "at 3pm" is left to the time reader, and
    // a place ends where "at" and a time follow it ("at the office at 3pm").
    // Nor is a span of time: "in 2 days" is the date reader's, and a place
    // ends where it follows ("at the office in 2 days").
    static const QList<GuardedPattern> patterns = [] {
        const QString notTime = QStringLiteral("(?!") + ClockTimes::clockTimeStart() + u')';
        const QString span = QStringLiteral(R"(\d+\s*(?:minute|min|hour|hr|day|week|month|year)s?\b)");
        const QString end = QStringLiteral(R"((?:\s+(?:for|with|every|on|,|\.|$)|\s+at\s+(?=)")
            + ClockTimes::clockTimeStart() + QStringLiteral(R"()|\s+in\s+(?=)") + span + QStringLiteral("))");
        const QString place = QStringLiteral(R"(([A-Za-z0-9\s]+?))");
        return QList<GuardedPattern> {
            { QStringLiteral(R"(\s+at\s+)") + notTime + place + end, Case::insensitive, { "at" } },
            { QStringLiteral(R"(\s+in\s+(?!)") + span + QStringLiteral(R"()(?:the\s+)?)") + place + end,
                Case::insensitive, { "in" } },
            { QStringLiteral(R"(\s+@\s+)") + notTime + place + end, Case::insensitive, { "@" } },
        };
    }();
    return firstNamed(patterns, trimmed, PatternSearch::trimmedOfSpaces);
}

std::optional<QStringList> parseAttendees(const SentenceText& trimmed)
{
    static const GuardedPattern pattern(
        R"(\s+with\s+([A-Za-z0-9\s,&]+?)(?:\s+(?:at|in|for|every|on|\.|$)))", Case::insensitive, { "with" });
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const QString names = match.captured(1);
    // The separator is found anywhere, also inside a name ("landlord" holds "and").
    for (const QStringView separator : { QStringView(u"and"), QStringView(u","), QStringView(u"&") }) {
        if (names.count(separator) == 0)
            continue;
        if (QStringList split = namesSplitAt(names, separator); !split.isEmpty())
            return split;
        break;
    }
    if (const QString whole = names.trimmed(); !whole.isEmpty())
        return QStringList { whole };
    return std::nullopt;
}

HabitTarget parseHabitTarget(const SentenceText& lowerCased)
{
    static const GuardedPattern pattern(
        R"((\d+)\s+(glasses?|times?|pages?|chapters?|reps?|sets?|cups?|servings?|minutes?|hours?)\s+(?:per\s+)?(day|daily|week|weekly|month|monthly))",
        Case::insensitive, { "day", "daily", "week", "month" });
    const QRegularExpressionMatch match = pattern.match(lowerCased);
    if (!match.hasMatch())
        return {};
    return { PatternSearch::readInteger(match.capturedView(1)), singular(match.captured(2).toLower()),
        periodName(match.captured(3).toLower()) };
}

std::optional<QString> parseShortcutName(const SentenceText& trimmed)
{
    // A verb alone names no shortcut: "go for a run tomorrow" and "launch the
    // new product" are plans, not programs to start. The sentence says
    // "shortcut" before or after the name, or quotes the name.
    static const QList<GuardedPattern> patterns {
        { R"((?:and\s+)?run\s+(?|shortcut\s+["']?([\w\s]+?)["']?(?:\s+shortcut)?|["']([\w\s]+?)["'](?:\s+shortcut)?|([\w\s]+?)\s+shortcut)\s*$)",
            Case::insensitive, { "run" } },
        { R"((?:with\s+)?shortcut\s+["']?([\w\s]+?)["']?\s*$)", Case::insensitive, { "shortcut" } },
        { R"((?:and\s+)?(?:execute|trigger|launch)\s+(?|["']([\w\s]+?)["']\s*(?:shortcut)?|([\w\s]+?)\s+shortcut)\s*$)",
            Case::insensitive, { "execute", "trigger", "launch" } },
    };
    const auto name
        = firstNamed(patterns, trimmed, [](QStringView group) { return group.trimmed().toString(); });
    if (name)
        Log::line(u"[Parser]", {}, QStringLiteral("Detected shortcut: ") + *name);
    return name;
}

} // namespace NamedDetails
