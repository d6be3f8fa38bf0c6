#include "VeyruneDayText.h"

namespace {

const QString ReflectionWelcome = QStringLiteral(
    "Welcome to the first day of Veyrune Days, coinciding with the spring equinox.\n"
    "\n"
    "Today is a day of deep reflection on what makes life feel complete: the people, the work and the "
    "quiet moments that give your days their meaning. As day and night stand in balance, look at the "
    "balance in your own life.\n"
    "\n"
    "Consider taking time to:\n"
    "• Disconnect from digital noise for a few hours\n"
    "• Spend time in nature and notice the season turning\n"
    "• Journal about what fulfils you and what drains you\n"
    "• Meditate, pray or sit in silence\n"
    "• Share a thoughtful celebration with close friends and family\n"
    "\n"
    "Pause today to reflect on the balance in your life, and on what you want the coming season to hold.");

const QString GratitudeWelcome = QStringLiteral(
    "Welcome to the second day of Veyrune Days.\n"
    "\n"
    "Today is a day of profound gratitude and thanksgiving for everyone and everything that carries you: "
    "the mentors who showed you the way, the people who stand beside you, and the blessings that are easy "
    "to overlook.\n"
    "\n"
    "Consider taking time to:\n"
    "• Reach out to mentors and loved ones who shaped you\n"
    "• Thank colleagues and team members for their work\n"
    "• Express gratitude in thought and in action\n"
    "• Recognise the interconnectedness that makes every achievement possible\n"
    "• Deepen your appreciation for life's blessings, large and small\n"
    "\n"
    "May this day strengthen your relationships and deepen your gratitude.");

} // namespace

namespace VeyruneDayText {

Text of(SpecialDays::Day day)
{
    if (day == SpecialDays::Day::Reflection)
        return { QStringLiteral("sparkles"), QStringLiteral("Day of Reflection"), QStringLiteral("March 20"),
            ReflectionWelcome };
    return { QStringLiteral("heart.circle.fill"), QStringLiteral("Day of Gratitude"),
        QStringLiteral("March 21"), GratitudeWelcome };
}

QUrl learnMoreAddress()
{
    QString site = qEnvironmentVariable("VEYRUNE_PRODUCT_SITE");
    if (site.isEmpty())
        site = QStringLiteral(VEYRUNE_PRODUCT_SITE);
    if (site.isEmpty())
        return {};
    while (site.endsWith(u'/'))
        site.chop(1);
    const QUrl address(site + QStringLiteral("/veyrune-days"), QUrl::StrictMode);
    return address.isValid() && !address.isRelative() ? address : QUrl();
}

} // namespace VeyruneDayText
