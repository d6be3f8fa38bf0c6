#include "MonthDays.h"

#include "ExplicitDates.h"
#include "GuardedPattern.h"
#include "PatternSearch.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>

namespace MonthDays {

namespace {

constexpr std::array<QStringView, 31> ordinalWords { u"first", u"second", u"third", u"fourth", u"fifth",
    u"sixth", u"seventh", u"eighth", u"ninth", u"tenth", u"eleventh", u"twelfth", u"thirteenth",
    u"fourteenth", u"fifteenth", u"sixteenth", u"seventeenth", u"eighteenth", u"nineteenth", u"twentieth",
    u"twenty-first", u"twenty-second", u"twenty-third", u"twenty-fourth", u"twenty-fifth", u"twenty-sixth",
    u"twenty-seventh", u"twenty-eighth", u"twenty-ninth", u"thirtieth", u"thirty-first" };

// Each word on its own; the hyphen is a boundary, so "twenty-first" also holds "first".
const QList<GuardedPattern>& ordinalWordPatterns()
{
    static const QList<GuardedPattern> patterns = [] {
        QList<GuardedPattern> list;
        for (const QStringView word : ordinalWords) {
            list.append(GuardedPattern(
                QStringLiteral("\\b%1\\b").arg(word), GuardedPattern::Case::sensitive, { word.toString() }));
        }
        return list;
    }();
    return patterns;
}

// A day written beside a month's name ("april 20th", "the first of may") is
// one date of that month, not a day of every month.
bool besideMonthName(const QString& text, const QRegularExpressionMatch& day)
{
    static const QRegularExpression before(
        QStringLiteral(R"(\b(?:%1)\s+(?:the\s+)?$)").arg(ExplicitDates::monthNameAlternatives()));
    static const QRegularExpression after(
        QStringLiteral(R"(^\s+of\s+(?:%1)\b)").arg(ExplicitDates::monthNameAlternatives()));
    return before.match(QStringView(text).left(day.capturedStart(0))).hasMatch()
        || after.match(QStringView(text).mid(day.capturedEnd(0))).hasMatch();
}

bool namesDayOfEveryMonth(const GuardedPattern& pattern, const SentenceText& text)
{
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        if (!besideMonthName(text.text(), match))
            return true;
    return false;
}

} // namespace

std::optional<QString> parseMonthDays(const SentenceText& lowerCased)
{
    const bool endOfMonth = lowerCased.containsAny({ u"last day of the month", u"last day of each month",
        u"last day of every month", u"end of the month", u"end of each month", u"end of every month" });

    // Repeats of a number in digits stay ("1st and 1st"); a word adds a day only once.
    QList<qint64> days;
    static const GuardedPattern numeric(
        R"(\b(\d{1,2})(?:st|nd|rd|th)\b)", GuardedPattern::Case::insensitive, { "st", "nd", "rd", "th" });
    for (const QRegularExpressionMatch& match : numeric.globalMatch(lowerCased)) {
        if (besideMonthName(lowerCased.text(), match))
            continue;
        const auto day = PatternSearch::readInteger(match.capturedView(1));
        if (day && *day >= 1 && *day <= 31)
            days.append(*day);
    }
    const QList<GuardedPattern>& wordPatterns = ordinalWordPatterns();
    for (qsizetype i = 0; i < wordPatterns.size(); ++i) {
        const qint64 day = i + 1;
        if (!days.contains(day) && namesDayOfEveryMonth(wordPatterns[i], lowerCased))
            days.append(day);
    }
    std::sort(days.begin(), days.end());

    QStringList entries;
    for (const qint64 day : days)
        entries.append(QString::number(day));
    if (endOfMonth)
        entries.append(QStringLiteral("last"));
    if (entries.isEmpty())
        return std::nullopt;
    return entries.join(u',');
}

} // namespace MonthDays
