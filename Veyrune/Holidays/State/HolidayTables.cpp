#include "HolidayTables.h"

namespace HolidayTables {

namespace {

const QStringList National { QStringLiteral("National") };
const QStringList NationalReligious { QStringLiteral("National"), QStringLiteral("Religious") };
const QStringList Observance { QStringLiteral("Observance") };

Rule fixed(int day, int month)
{
    return Rule { Rule::Kind::Fixed, month, day, 0, 0 };
}

Rule nth(int n, int weekday, int month)
{
    return Rule { Rule::Kind::NthWeekday, month, 0, weekday, n };
}

Rule last(int weekday, int month)
{
    return Rule { Rule::Kind::LastWeekday, month, 0, weekday, 0 };
}

Row row(const char* name, Rule rule, const QStringList& type)
{
    return Row { QString::fromUtf8(name), rule, type, Placement::Checked, std::nullopt };
}

// A day a base-set country adds after the base set, made without a calendar check.
Row appended(const char* name, Rule rule, const QStringList& type)
{
    return Row { QString::fromUtf8(name), rule, type, Placement::Appended, std::nullopt };
}

Country country(const char* code, QList<Row> rows)
{
    return Country { QString::fromLatin1(code), false, std::move(rows) };
}

Country european(const char* code, QList<Row> ownRows)
{
    return Country { QString::fromLatin1(code), true, std::move(ownRows) };
}

QHash<QString, Country> makeCountries()
{
    const QList<Country> all {
        Country { SpecialDaysCode, false,
            { Row { QStringLiteral("Veyrune Days: Day of Reflection"), fixed(20, 3), Observance,
                  Placement::Appended,
                  QStringLiteral("A day for reflection on what makes life feel complete") },
                Row { QStringLiteral("Veyrune Days: Day of Gratitude"), fixed(21, 3), Observance,
                    Placement::Appended, QStringLiteral("A day of gratitude and thanksgiving") } } },
        country("US",
            { row("New Year's Day", fixed(1, 1), National), row("Valentine's Day", fixed(14, 2), Observance),
                row("Independence Day", fixed(4, 7), National), row("Halloween", fixed(31, 10), Observance),
                row("Veterans Day", fixed(11, 11), National),
                row("Christmas Day", fixed(25, 12), NationalReligious),
                row("Martin Luther King Jr. Day", nth(3, Qt::Monday, 1), National),
                row("Presidents' Day", nth(3, Qt::Monday, 2), National),
                row("Memorial Day", last(Qt::Monday, 5), National),
                row("Labor Day", nth(1, Qt::Monday, 9), National),
                row("Thanksgiving", nth(4, Qt::Thursday, 11), National) }),
        country("GB",
            { row("New Year's Day", fixed(1, 1), National),
                row("St. Patrick's Day", fixed(17, 3), Observance),
                row("St. George's Day", fixed(23, 4), Observance),
                row("Bonfire Night", fixed(5, 11), Observance),
                row("Christmas Day", fixed(25, 12), NationalReligious),
                row("Boxing Day", fixed(26, 12), National),
                row("Early May Bank Holiday", nth(1, Qt::Monday, 5), National),
                row("Spring Bank Holiday", last(Qt::Monday, 5), National),
                row("Summer Bank Holiday", last(Qt::Monday, 8), National) }),
        country("CA",
            { row("New Year's Day", fixed(1, 1), National), row("Canada Day", fixed(1, 7), National),
                row("Christmas Day", fixed(25, 12), NationalReligious),
                row("Boxing Day", fixed(26, 12), National),
                row("Victoria Day", nth(3, Qt::Monday, 5), National),
                row("Labour Day", nth(1, Qt::Monday, 9), National),
                row("Thanksgiving", nth(2, Qt::Monday, 10), National) }),
        country("AU",
            { row("New Year's Day", fixed(1, 1), National), row("Australia Day", fixed(26, 1), National),
                row("Anzac Day", fixed(25, 4), National),
                row("Christmas Day", fixed(25, 12), NationalReligious),
                row("Boxing Day", fixed(26, 12), National),
                row("Queen's Birthday", nth(2, Qt::Monday, 6), National) }),
        country("NZ",
            { row("New Year's Day", fixed(1, 1), National),
                row("Day After New Year's Day", fixed(2, 1), National),
                row("Waitangi Day", fixed(6, 2), National), row("Anzac Day", fixed(25, 4), National),
                row("Christmas Day", fixed(25, 12), NationalReligious),
                row("Boxing Day", fixed(26, 12), National),
                row("Queen's Birthday", nth(1, Qt::Monday, 6), National),
                row("Labour Day", nth(4, Qt::Monday, 10), National) }),
        country("FR",
            { row("New Year's Day", fixed(1, 1), National), row("May Day", fixed(1, 5), National),
                row("Victory in Europe Day", fixed(8, 5), National),
                row("Bastille Day", fixed(14, 7), National),
                row("Assumption of Mary", fixed(15, 8), NationalReligious),
                row("All Saints' Day", fixed(1, 11), NationalReligious),
                row("Armistice Day", fixed(11, 11), National),
                row("Christmas Day", fixed(25, 12), NationalReligious) }),
        country("DE",
            { row("New Year's Day", fixed(1, 1), National), row("German Unity Day", fixed(3, 10), National),
                row("Christmas Day", fixed(25, 12), NationalReligious),
                row("Boxing Day", fixed(26, 12), National) }),
        country("IT",
            { row("New Year's Day", fixed(1, 1), National), row("Epiphany", fixed(6, 1), NationalReligious),
                row("Liberation Day", fixed(25, 4), National), row("Labour Day", fixed(1, 5), National),
                row("Republic Day", fixed(2, 6), National),
                row("Assumption of Mary", fixed(15, 8), NationalReligious),
                row("All Saints' Day", fixed(1, 11), NationalReligious),
                row("Immaculate Conception", fixed(8, 12), NationalReligious),
                row("Christmas Day", fixed(25, 12), NationalReligious),
                row("St. Stephen's Day", fixed(26, 12), NationalReligious) }),
        country("ES",
            { row("New Year's Day", fixed(1, 1), National), row("Epiphany", fixed(6, 1), NationalReligious),
                row("Labour Day", fixed(1, 5), National),
                row("Assumption of Mary", fixed(15, 8), NationalReligious),
                row("National Day", fixed(12, 10), National),
                row("All Saints' Day", fixed(1, 11), NationalReligious),
                row("Constitution Day", fixed(6, 12), National),
                row("Immaculate Conception", fixed(8, 12), NationalReligious),
                row("Christmas Day", fixed(25, 12), NationalReligious) }),
        country("NL",
            { row("New Year's Day", fixed(1, 1), National), row("King's Day", fixed(27, 4), National),
                row("Liberation Day", fixed(5, 5), National),
                row("Christmas Day", fixed(25, 12), NationalReligious),
                row("Boxing Day", fixed(26, 12), National) }),
        european("BE", { appended("Belgian National Day", fixed(21, 7), National) }),
        european("CH", { appended("Swiss National Day", fixed(1, 8), National) }),
        european("AT", { appended("National Day", fixed(26, 10), National) }),
        european("SE", { appended("National Day", fixed(6, 6), National) }),
        european("NO", { appended("Constitution Day", fixed(17, 5), National) }),
        european("DK", {}),
        european("FI", { appended("Independence Day", fixed(6, 12), National) }),
        european("IE", { appended("St. Patrick's Day", fixed(17, 3), NationalReligious) }),
        european("PL",
            { appended("Constitution Day", fixed(3, 5), National),
                appended("Independence Day", fixed(11, 11), National) }),
        european("PT",
            { appended("Portugal Day", fixed(10, 6), National),
                appended("Republic Day", fixed(5, 10), National) }),
        country("JP",
            { row("New Year's Day", fixed(1, 1), National), row("Coming of Age Day", fixed(8, 1), National),
                row("National Foundation Day", fixed(11, 2), National),
                row("Showa Day", fixed(29, 4), National), row("Constitution Day", fixed(3, 5), National),
                row("Greenery Day", fixed(4, 5), National), row("Children's Day", fixed(5, 5), National),
                row("Marine Day", fixed(15, 7), National), row("Mountain Day", fixed(11, 8), National),
                row("Respect for the Aged Day", fixed(16, 9), National),
                row("Health and Sports Day", fixed(14, 10), National),
                row("Culture Day", fixed(3, 11), National),
                row("Labour Thanksgiving Day", fixed(23, 11), National) }),
        country("CN",
            { row("New Year's Day", fixed(1, 1), National), row("Labour Day", fixed(1, 5), National),
                row("National Day", fixed(1, 10), National) }),
        country("IN",
            { row("Republic Day", fixed(26, 1), National), row("Independence Day", fixed(15, 8), National),
                row("Gandhi Jayanti", fixed(2, 10), National) }),
        country("MX",
            { row("New Year's Day", fixed(1, 1), National), row("Constitution Day", fixed(5, 2), National),
                row("Benito Juárez's Birthday", fixed(21, 3), National),
                row("Labour Day", fixed(1, 5), National), row("Independence Day", fixed(16, 9), National),
                row("Day of the Dead", fixed(2, 11), Observance),
                row("Revolution Day", fixed(20, 11), National),
                row("Christmas Day", fixed(25, 12), NationalReligious) }),
        country("BR",
            { row("New Year's Day", fixed(1, 1), National), row("Tiradentes' Day", fixed(21, 4), National),
                row("Labour Day", fixed(1, 5), National), row("Independence Day", fixed(7, 9), National),
                row("Our Lady of Aparecida", fixed(12, 10), NationalReligious),
                row("All Souls' Day", fixed(2, 11), NationalReligious),
                row("Republic Day", fixed(15, 11), National),
                row("Christmas Day", fixed(25, 12), NationalReligious) }),
        country("AR",
            { row("New Year's Day", fixed(1, 1), National), row("Labour Day", fixed(1, 5), National),
                row("Independence Day", fixed(9, 7), National),
                row("Christmas Day", fixed(25, 12), NationalReligious) }),
        country("KR",
            { row("New Year's Day", fixed(1, 1), National),
                row("Independence Movement Day", fixed(1, 3), National),
                row("Liberation Day", fixed(15, 8), National),
                row("National Foundation Day", fixed(3, 10), National),
                row("Christmas Day", fixed(25, 12), NationalReligious) }),
        country("SG",
            { row("New Year's Day", fixed(1, 1), National), row("Labour Day", fixed(1, 5), National),
                row("National Day", fixed(9, 8), National),
                row("Christmas Day", fixed(25, 12), NationalReligious) }),
    };
    QHash<QString, Country> byCode;
    for (const Country& each : all)
        byCode.insert(each.code, each);
    byCode.insert(QStringLiteral("UK"), byCode.value(QStringLiteral("GB")));
    return byCode;
}

} // namespace

const QList<Row>& europeanBaseSet()
{
    static const QList<Row> rows { row("New Year's Day", fixed(1, 1), National),
        row("Labour Day", fixed(1, 5), National), row("Christmas Day", fixed(25, 12), NationalReligious),
        row("Boxing Day", fixed(26, 12), National) };
    return rows;
}

const QHash<QString, Country>& countries()
{
    static const QHash<QString, Country> table = makeCountries();
    return table;
}

} // namespace HolidayTables
