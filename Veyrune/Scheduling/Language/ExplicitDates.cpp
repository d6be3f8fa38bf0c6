#include "ExplicitDates.h"

#include "GuardedPattern.h"
#include "PatternSearch.h"

#include <QStringList>

#include <array>
#include <utility>

namespace ExplicitDates {

namespace {

constexpr std::array<std::pair<QStringView, int>, 24> monthNames { {
    { u"january", 1 },
    { u"jan", 1 },
    { u"february", 2 },
    { u"feb", 2 },
    { u"march", 3 },
    { u"mar", 3 },
    { u"april", 4 },
    { u"apr", 4 },
    { u"may", 5 },
    { u"june", 6 },
    { u"jun", 6 },
    { u"july", 7 },
    { u"jul", 7 },
    { u"august", 8 },
    { u"aug", 8 },
    { u"september", 9 },
    { u"sep", 9 },
    { u"sept", 9 },
    { u"october", 10 },
    { u"oct", 10 },
    { u"november", 11 },
    { u"nov", 11 },
    { u"december", 12 },
    { u"dec", 12 },
} };

// The pattern bounds every part to a few digits, so they fit int.
std::optional<QDateTime> startOf(qint64 year, qint64 month, qint64 day, const ParseMoment& moment)
{
    return moment.startOfDay(QDate(int(year), int(month), int(day)));
}

} // namespace

const QString& monthNameAlternatives()
{
    static const QString alternatives = [] {
        QStringList names;
        for (const auto& entry : monthNames)
            names.append(entry.first.toString());
        return names.join(u'|');
    }();
    return alternatives;
}

std::optional<QDateTime> parseExplicitDate(const SentenceText& lowerCased, const ParseMoment& moment)
{
    static const GuardedPattern named(QStringLiteral("(") + monthNameAlternatives()
            + QStringLiteral(R"()\s+(\d{1,2})(?:st|nd|rd|th)?,?\s+(202[4-9]|20[3-4]\d))"),
        GuardedPattern::Case::insensitive, { "202", "203", "204" });
    if (const QRegularExpressionMatch match = named.match(lowerCased); match.hasMatch()) {
        const auto month = PatternSearch::lookUp(monthNames, match.captured(1).toLower());
        const auto day = PatternSearch::readInteger(match.capturedView(2));
        const auto year = PatternSearch::readInteger(match.capturedView(3));
        if (month && day && year)
            return startOf(*year, *month, *day, moment);
    }
    static const GuardedPattern numeric(R"((\d{1,2})[/-](\d{1,2})[/-](202[4-9]|20[3-4]\d))",
        GuardedPattern::Case::sensitive, { "202", "203", "204" });
    const QRegularExpressionMatch match = numeric.match(lowerCased);
    const auto month = PatternSearch::readInteger(match.capturedView(1));
    const auto day = PatternSearch::readInteger(match.capturedView(2));
    const auto year = PatternSearch::readInteger(match.capturedView(3));
    if (!month || !day || !year)
        return std::nullopt;
    return startOf(*year, *month, *day, moment);
}

} // namespace ExplicitDates
