#include "HolidayTexts.h"

#include <QHash>

namespace {

using Table = QHash<QString, QString>;

const Table& descriptions()
{
    static const Table table {
        { QStringLiteral("new years day"),
            QStringLiteral(
                "The first day of the year in the Gregorian calendar, typically observed as a public "
                "holiday in many countries.") },
        { QStringLiteral("martin luther king jr day"),
            QStringLiteral(
                "A federal holiday honoring the civil rights leader Martin Luther King Jr., observed on "
                "the third Monday of January.") },
        { QStringLiteral("presidents day"),
            QStringLiteral(
                "A federal holiday honoring George Washington and all presidents of the United States, "
                "observed on the third Monday of February.") },
        { QStringLiteral("memorial day"),
            QStringLiteral(
                "A federal holiday honoring military personnel who died while serving in the United States "
                "Armed Forces, observed on the last Monday of May.") },
        { QStringLiteral("independence day"),
            QStringLiteral(
                "A national holiday celebrating the day a nation declared or gained its independence, "
                "marked with parades, fireworks and gatherings.") },
        { QStringLiteral("labor day"),
            QStringLiteral(
                "A federal holiday honoring the American labor movement and the contributions of workers, "
                "observed on the first Monday of September.") },
        { QStringLiteral("columbus day"),
            QStringLiteral(
                "A federal holiday observed on the second Monday of October, commemorating the arrival of "
                "Christopher Columbus in the Americas in 1492.") },
        { QStringLiteral("indigenous peoples day"),
            QStringLiteral(
                "A day honoring the history, cultures and contributions of Native American peoples, "
                "observed on the second Monday of October.") },
        { QStringLiteral("veterans day"),
            QStringLiteral(
                "A federal holiday honoring everyone who has served in the United States Armed Forces, "
                "observed on November 11.") },
        { QStringLiteral("thanksgiving"),
            QStringLiteral("A holiday for giving thanks for the harvest and the blessings of the past year, "
                           "traditionally celebrated with a shared family meal.") },
        { QStringLiteral("christmas day"),
            QStringLiteral(
                "A Christian holiday celebrating the birth of Jesus Christ, observed on December 25 with "
                "gift-giving, family gatherings and religious services.") },
        { QStringLiteral("valentines day"),
            QStringLiteral(
                "A day celebrating love and affection between partners, friends and family, observed on "
                "February 14.") },
        { QStringLiteral("halloween"),
            QStringLiteral(
                "An evening of costumes, trick-or-treating and carved pumpkins, observed on October 31, "
                "the eve of All Saints' Day.") },
        { QStringLiteral("st patricks day"),
            QStringLiteral(
                "A cultural and religious celebration of Saint Patrick, the patron saint of Ireland, "
                "observed on March 17.") },
        { QStringLiteral("st georges day"),
            QStringLiteral(
                "The feast day of Saint George, the patron saint of England, observed on April 23.") },
        { QStringLiteral("early may bank holiday"),
            QStringLiteral("A public holiday in the United Kingdom, observed on the first Monday of May.") },
        { QStringLiteral("spring bank holiday"),
            QStringLiteral("A public holiday in the United Kingdom, observed on the last Monday of May.") },
        { QStringLiteral("summer bank holiday"),
            QStringLiteral(
                "A public holiday in the United Kingdom marking the end of summer, observed on the last "
                "Monday of August in England and Wales.") },
        { QStringLiteral("bonfire night"),
            QStringLiteral(
                "An evening of bonfires and fireworks on November 5, remembering the failed Gunpowder Plot "
                "of 1605.") },
        { QStringLiteral("boxing day"),
            QStringLiteral(
                "A holiday celebrated on the day after Christmas, traditionally a day for giving gifts to "
                "those in need and to service workers.") },
        { QStringLiteral("easter"),
            QStringLiteral(
                "The central Christian feast celebrating the resurrection of Jesus Christ, held on a Sunday "
                "in spring.") },
        { QStringLiteral("good friday"),
            QStringLiteral("The Friday before Easter, on which Christians remember the crucifixion of Jesus "
                           "Christ.") },
        { QStringLiteral("easter monday"),
            QStringLiteral("The day after Easter Sunday, a public holiday in many countries.") },
        { QStringLiteral("passover"),
            QStringLiteral(
                "A Jewish festival commemorating the liberation of the Israelites from slavery in Egypt, "
                "celebrated with the Seder meal.") },
        { QStringLiteral("rosh hashanah"),
            QStringLiteral(
                "The Jewish New Year, a time of reflection and renewal marked by the sounding of the "
                "shofar.") },
        { QStringLiteral("yom kippur"),
            QStringLiteral(
                "The Day of Atonement, the holiest day of the Jewish year, observed with fasting and "
                "prayer.") },
        { QStringLiteral("hanukkah"),
            QStringLiteral(
                "The Jewish Festival of Lights, eight days of candle lighting remembering the rededication "
                "of the Second Temple in Jerusalem.") },
        { QStringLiteral("ramadan"),
            QStringLiteral(
                "The ninth month of the Islamic calendar, observed by Muslims with fasting from dawn to "
                "sunset, prayer and reflection.") },
        { QStringLiteral("eid al-fitr"),
            QStringLiteral(
                "The Festival of Breaking the Fast, celebrated by Muslims at the end of Ramadan with "
                "prayers, feasts and charity.") },
        { QStringLiteral("eid al-adha"),
            QStringLiteral(
                "The Festival of Sacrifice, honoring the willingness of Ibrahim to obey God, celebrated "
                "with prayers and shared meals.") },
        { QStringLiteral("diwali"),
            QStringLiteral(
                "A major Hindu festival of lights, celebrating the victory of light over darkness and good "
                "over evil.") },
        { QStringLiteral("chinese new year"),
            QStringLiteral(
                "The start of the year in the Chinese lunisolar calendar, celebrated with family reunions, "
                "red envelopes and fireworks.") },
        { QStringLiteral("lunar new year"),
            QStringLiteral(
                "The start of the year in the lunisolar calendars of East Asia, celebrated with family "
                "gatherings and festivities.") },
        { QStringLiteral("veyrune days: day of reflection"),
            QStringLiteral(
                "The first day of Veyrune Days, coinciding with the spring equinox. A day for deep "
                "reflection on what makes life feel complete.") },
        { QStringLiteral("veyrune days: day of gratitude"),
            QStringLiteral(
                "The second day of Veyrune Days. A day of gratitude and thanksgiving for the people and "
                "blessings that make life full.") },
    };
    return table;
}

const Table& histories()
{
    static const Table table {
        { QStringLiteral("new years day"),
            QStringLiteral(
                "The Romans dedicated January 1 to Janus, the god of beginnings, and Julius Caesar made it "
                "the first day of the year in 46 BC. The Gregorian calendar of 1582 kept it.") },
        { QStringLiteral("martin luther king jr day"),
            QStringLiteral(
                "Signed into law in 1983 after a long campaign, the holiday was first observed in 1986 and "
                "was observed in all fifty states for the first time in 2000.") },
        { QStringLiteral("presidents day"),
            QStringLiteral(
                "Established in 1879 to celebrate George Washington's birthday, the holiday moved to the "
                "third Monday of February in 1971 and came to honor all presidents.") },
        { QStringLiteral("memorial day"),
            QStringLiteral(
                "Originally known as Decoration Day, it began after the Civil War as a day to decorate the "
                "graves of the fallen. It became a federal holiday in 1971.") },
        { QStringLiteral("independence day"),
            QStringLiteral(
                "The Declaration of Independence was adopted by the Continental Congress on July 4, 1776. "
                "The first Independence Day celebration took place in Philadelphia in 1777.") },
        { QStringLiteral("labor day"),
            QStringLiteral(
                "The first Labor Day parade was held in New York City in 1882, organised by the Central "
                "Labor Union. It became a federal holiday in 1894.") },
        { QStringLiteral("veterans day"),
            QStringLiteral(
                "First observed as Armistice Day in 1919, a year after the end of World War I, it was "
                "renamed Veterans Day in 1954 to honor veterans of all wars.") },
        { QStringLiteral("thanksgiving"),
            QStringLiteral(
                "The holiday traces back to a 1621 harvest feast shared by the Plymouth colonists and the "
                "Wampanoag. Abraham Lincoln proclaimed a national Thanksgiving Day in 1863.") },
        { QStringLiteral("christmas day"),
            QStringLiteral(
                "Christmas has been celebrated on December 25 since the 4th century. Many of its customs, "
                "such as the Christmas tree, spread widely in the 19th century.") },
        { QStringLiteral("st patricks day"),
            QStringLiteral(
                "Saint Patrick brought Christianity to Ireland in the 5th century. His feast day has been "
                "observed since the early 17th century and became a global celebration of Irish "
                "culture.") },
        { QStringLiteral("bonfire night"),
            QStringLiteral(
                "On November 5, 1605, Guy Fawkes was caught guarding explosives beneath the House of Lords. "
                "Bonfires were lit to celebrate the King's survival, a custom that continues today.") },
        { QStringLiteral("boxing day"),
            QStringLiteral(
                "The origins of Boxing Day are debated, but it traditionally involved giving boxes of gifts "
                "to servants and tradespeople. It has been a bank holiday in the UK since 1871.") },
        { QStringLiteral("easter"),
            QStringLiteral(
                "Easter is the oldest Christian feast. The Council of Nicaea in 325 set it on the first "
                "Sunday after the first full moon following the spring equinox.") },
        { QStringLiteral("passover"),
            QStringLiteral(
                "Passover recalls the Exodus from Egypt described in the Book of Exodus, and has been "
                "celebrated for more than three thousand years.") },
        { QStringLiteral("rosh hashanah"),
            QStringLiteral(
                "Rosh Hashanah is described in the Torah as a day of the sounding of the horn. It later "
                "became the Jewish New Year and the start of the Days of Awe.") },
        { QStringLiteral("yom kippur"),
            QStringLiteral(
                "Yom Kippur is ordained in the Book of Leviticus as a day of atonement. In the time of the "
                "Temple the high priest performed its rites in Jerusalem.") },
        { QStringLiteral("ramadan"),
            QStringLiteral(
                "The observance of Ramadan dates back to the 7th century CE when the Quran was revealed to "
                "the Prophet Muhammad.") },
        { QStringLiteral("diwali"),
            QStringLiteral(
                "Diwali's roots reach back more than 2,500 years in ancient India. It is linked with the "
                "return of Lord Rama to Ayodhya and with the goddess Lakshmi.") },
        { QStringLiteral("chinese new year"),
            QStringLiteral(
                "Chinese New Year dates back more than 3,000 years to the Shang dynasty, when people held "
                "ceremonies at the start of the year to honor gods and ancestors.") },
        { QStringLiteral("veyrune days: day of reflection"),
            QStringLiteral(
                "Veyrune Days was created as a modern observance aligned with the spring equinox (March "
                "20-21), symbolizing renewal and balance. Its first day invites a pause before the season "
                "of growth.") },
        { QStringLiteral("veyrune days: day of gratitude"),
            QStringLiteral(
                "The second day of Veyrune Days emphasizes gratitude as a foundational practice for "
                "well-being and fulfillment. It follows the Day of Reflection, turning thought into "
                "thanks.") },
    };
    return table;
}

std::optional<QString> lookUp(const Table& table, const QString& name)
{
    const auto found = table.constFind(HolidayTexts::normalisedName(name));
    return found == table.cend() ? std::nullopt : std::optional(*found);
}

} // namespace

namespace HolidayTexts {

QString normalisedName(const QString& name)
{
    QString normal = name.toLower();
    normal.remove(u'\'');
    normal.remove(u'.');
    qsizetype start = 0;
    qsizetype end = normal.size();
    while (start < end && (normal.at(start) == u' ' || normal.at(start) == u'\t'))
        ++start;
    while (end > start && (normal.at(end - 1) == u' ' || normal.at(end - 1) == u'\t'))
        --end;
    return normal.mid(start, end - start);
}

std::optional<QString> description(const QString& name)
{
    return lookUp(descriptions(), name);
}

std::optional<QString> history(const QString& name)
{
    return lookUp(histories(), name);
}

} // namespace HolidayTexts
