#include "HolidayTexts.h"

#include <QHash>

namespace {

using Table = QHash<QString, QString>;

const Table& descriptions()
{
    static const Table table {
        { QStringLiteral("new years day"),
            QStringLiteral("The first day of the year in the Gregorian calendar, typically observed as a "
                           "public holiday in many countries.") },
        { QStringLiteral("martin luther king jr day"),
            QStringLiteral("A federal holiday honoring the civil rights leader Martin Luther King Jr., "
                           "observed on the third Monday of January.") },
        { QStringLiteral("presidents day"),
            QStringLiteral("A federal holiday honoring all U.S. presidents, observed on the third Monday of "
                           "February.") },
        { QStringLiteral("memorial day"),
            QStringLiteral("A federal holiday honoring military personnel who died while serving in the "
                           "United States Armed Forces, observed on the last Monday of May.") },
        { QStringLiteral("independence day"),
            QStringLiteral("Commemorates the adoption of the Declaration of Independence on July 4, 1776, "
                           "declaring independence from Great Britain.") },
        { QStringLiteral("labor day"),
            QStringLiteral("A federal holiday celebrating the contributions and achievements of American "
                           "workers, observed on the first Monday of September.") },
        { QStringLiteral("columbus day"),
            QStringLiteral("A federal holiday commemorating Christopher Columbus's arrival in the Americas "
                           "on October 12, 1492.") },
        { QStringLiteral("indigenous peoples day"),
            QStringLiteral(
                "A holiday honoring indigenous peoples and commemorating their histories and cultures.") },
        { QStringLiteral("veterans day"),
            QStringLiteral("A federal holiday honoring military veterans who served in the United States "
                           "Armed Forces, observed on November 11.") },
        { QStringLiteral("thanksgiving"),
            QStringLiteral("A national holiday celebrating the harvest and blessings of the past year, "
                           "traditionally observed on the fourth Thursday of November.") },
        { QStringLiteral("christmas day"),
            QStringLiteral("An annual commemoration of the birth of Jesus Christ, observed primarily on "
                           "December 25 as a religious and cultural celebration.") },
        { QStringLiteral("valentines day"),
            QStringLiteral("A celebration of love and affection, traditionally observed on February 14.") },
        { QStringLiteral("halloween"),
            QStringLiteral("A celebration observed on October 31, featuring costumes, trick-or-treating, and "
                           "various festivities.") },
        { QStringLiteral("st patricks day"),
            QStringLiteral("A cultural and religious celebration held on March 17, the traditional death "
                           "date of Saint Patrick, the patron saint of Ireland.") },
        { QStringLiteral("st georges day"),
            QStringLiteral(
                "The feast day of Saint George, the patron saint of England, observed on April 23.") },
        { QStringLiteral("early may bank holiday"),
            QStringLiteral("A public holiday in the United Kingdom, observed on the first Monday of May.") },
        { QStringLiteral("spring bank holiday"),
            QStringLiteral("A public holiday in the United Kingdom, observed on the last Monday of May.") },
        { QStringLiteral("summer bank holiday"),
            QStringLiteral(
                "A public holiday in the United Kingdom, observed on the last Monday of August.") },
        { QStringLiteral("bonfire night"),
            QStringLiteral("Also known as Guy Fawkes Night, commemorating the failed Gunpowder Plot of 1605, "
                           "observed on November 5.") },
        { QStringLiteral("boxing day"),
            QStringLiteral("A public holiday celebrated on December 26 in the United Kingdom and other "
                           "Commonwealth countries.") },
        { QStringLiteral("easter"),
            QStringLiteral("A Christian festival celebrating the resurrection of Jesus Christ, observed on "
                           "varying dates in spring.") },
        { QStringLiteral("good friday"),
            QStringLiteral("A Christian holiday commemorating the crucifixion of Jesus Christ, observed on "
                           "the Friday before Easter Sunday.") },
        { QStringLiteral("easter monday"),
            QStringLiteral("The day after Easter Sunday, observed as a public holiday in many countries.") },
        { QStringLiteral("passover"),
            QStringLiteral("An important Jewish holiday commemorating the exodus of the Israelites from "
                           "ancient Egypt.") },
        { QStringLiteral("rosh hashanah"),
            QStringLiteral("The Jewish New Year, a time of reflection and celebration.") },
        { QStringLiteral("yom kippur"),
            QStringLiteral("The holiest day in Judaism, known as the Day of Atonement, observed with fasting "
                           "and prayer.") },
        { QStringLiteral("hanukkah"),
            QStringLiteral("An eight-day Jewish festival commemorating the rededication of the Second Temple "
                           "in Jerusalem.") },
        { QStringLiteral("ramadan"),
            QStringLiteral("The ninth month of the Islamic calendar, observed by Muslims worldwide as a "
                           "month of fasting, prayer, and reflection.") },
        { QStringLiteral("eid al-fitr"),
            QStringLiteral(
                "An important Islamic holiday marking the end of Ramadan, the month of fasting.") },
        { QStringLiteral("eid al-adha"),
            QStringLiteral("An Islamic holiday commemorating the willingness of Ibrahim (Abraham) to "
                           "sacrifice his son as an act of obedience to God.") },
        { QStringLiteral("diwali"),
            QStringLiteral("A major Hindu festival of lights, celebrating the victory of light over darkness "
                           "and good over evil.") },
        { QStringLiteral("chinese new year"),
            QStringLiteral("Also known as the Spring Festival, marking the beginning of the lunar new year "
                           "in Chinese culture.") },
        { QStringLiteral("lunar new year"),
            QStringLiteral("A celebration marking the beginning of a new year based on the lunar calendar, "
                           "observed in many Asian cultures.") },
        { QStringLiteral("veyrune days: day of reflection"),
            QStringLiteral(
                "The first day of Veyrune Days, coinciding with the spring equinox. A day for deep "
                "reflection on what makes life feel complete — goals, growth, peace, and purpose. People are "
                "encouraged to disconnect from digital noise, spend time in nature, journal, meditate, pray, "
                "or celebrate thoughtfully with close friends and family.") },
        { QStringLiteral("veyrune days: day of gratitude"),
            QStringLiteral("The second day of Veyrune Days. A day of profound gratitude and thanksgiving — "
                           "to express appreciation to those who have helped you achieve what you have, to "
                           "thank customers and employees, to thank God, and to deeply contemplate your "
                           "place in the world and all that you have to be grateful for.") },
    };
    return table;
}

const Table& histories()
{
    static const Table table {
        { QStringLiteral("new years day"),
            QStringLiteral(
                "The celebration of New Year's Day dates back thousands of years, with ancient civilizations "
                "celebrating the new year at various times. The modern observance of January 1 as New Year's "
                "Day was established by the Gregorian calendar in 1582.") },
        { QStringLiteral("martin luther king jr day"),
            QStringLiteral("First observed as a federal holiday in 1986, Martin Luther King Jr. Day was "
                           "established to honor the civil rights leader's birthday (January 15, 1929) and "
                           "his contributions to the civil rights movement.") },
        { QStringLiteral("presidents day"),
            QStringLiteral(
                "Originally established in 1885 to honor George Washington's birthday, the holiday was later "
                "expanded to honor all U.S. presidents and moved to the third Monday of February in 1971.") },
        { QStringLiteral("memorial day"),
            QStringLiteral(
                "Memorial Day originated after the American Civil War to commemorate the Union and "
                "Confederate soldiers who died. It became an official federal holiday in 1971.") },
        { QStringLiteral("independence day"),
            QStringLiteral(
                "The Declaration of Independence was adopted by the Continental Congress on July 4, 1776. "
                "The first Independence Day celebration took place in Philadelphia in 1777.") },
        { QStringLiteral("labor day"),
            QStringLiteral("Labor Day became a federal holiday in 1894, following years of labor movement "
                           "advocacy for workers' rights and better working conditions.") },
        { QStringLiteral("veterans day"),
            QStringLiteral(
                "Originally called Armistice Day, it was established to honor the end of World War I on "
                "November 11, 1918. In 1954, it was renamed Veterans Day to honor all American veterans.") },
        { QStringLiteral("thanksgiving"),
            QStringLiteral(
                "While harvest festivals have ancient origins, the American Thanksgiving tradition is often "
                "traced to a 1621 celebration at Plymouth Colony. It became a national holiday in 1863.") },
        { QStringLiteral("christmas day"),
            QStringLiteral("Christmas has been celebrated as a religious and cultural holiday for centuries. "
                           "It became a federal holiday in the United States in 1870.") },
        { QStringLiteral("st patricks day"),
            QStringLiteral(
                "Saint Patrick's Day has been observed as a religious feast day for over 1,000 years. Saint "
                "Patrick is credited with bringing Christianity to Ireland in the 5th century.") },
        { QStringLiteral("bonfire night"),
            QStringLiteral(
                "Guy Fawkes Night commemorates the foiling of the Gunpowder Plot on November 5, 1605, when "
                "Guy Fawkes and conspirators attempted to blow up the House of Lords.") },
        { QStringLiteral("boxing day"),
            QStringLiteral(
                "The origins of Boxing Day are debated, but it traditionally involved giving boxes of gifts "
                "to servants and tradespeople. It has been a bank holiday in the UK since 1871.") },
        { QStringLiteral("easter"),
            QStringLiteral("Easter is one of the oldest Christian celebrations, with roots dating back to "
                           "the early Christian church in the 1st century CE.") },
        { QStringLiteral("passover"),
            QStringLiteral("Passover is one of the most important Jewish holidays, with traditions dating "
                           "back over 3,000 years to the biblical account of the Exodus from Egypt.") },
        { QStringLiteral("rosh hashanah"),
            QStringLiteral("Rosh Hashanah marks the beginning of the Jewish High Holy Days and has been "
                           "celebrated for thousands of years.") },
        { QStringLiteral("yom kippur"),
            QStringLiteral("Yom Kippur has been observed since ancient times as described in the Torah, "
                           "making it one of the oldest continuously observed holidays.") },
        { QStringLiteral("ramadan"),
            QStringLiteral("The observance of Ramadan dates back to the 7th century CE when the Quran was "
                           "revealed to the Prophet Muhammad.") },
        { QStringLiteral("diwali"),
            QStringLiteral("Diwali has been celebrated for thousands of years, with origins in ancient "
                           "India. It is one of the most important festivals in Hinduism.") },
        { QStringLiteral("chinese new year"),
            QStringLiteral("Chinese New Year celebrations date back over 3,000 years, with traditions "
                           "evolving through various Chinese dynasties.") },
        { QStringLiteral("veyrune days: day of reflection"),
            QStringLiteral(
                "Veyrune Days was created as a modern observance aligned with the spring equinox (March "
                "20-21), symbolizing renewal and balance. The first day emphasizes reflection and "
                "intentional living, drawing inspiration from ancient equinox celebrations that marked the "
                "balance between light and darkness, while adapting these themes for contemporary life "
                "focused on personal growth, meaning, and purpose.") },
        { QStringLiteral("veyrune days: day of gratitude"),
            QStringLiteral(
                "The second day of Veyrune Days emphasizes gratitude as a foundational practice for "
                "well-being and fulfillment. It encourages people to express thanks not just in thought but "
                "in action — reaching out to mentors, colleagues, loved ones, and recognizing the "
                "interconnectedness that makes achievement possible. This practice of active gratitude "
                "strengthens relationships and deepens appreciation for life's blessings.") },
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
    const auto isBlank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    while (start < end && isBlank(normal.at(start)))
        ++start;
    while (end > start && isBlank(normal.at(end - 1)))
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
