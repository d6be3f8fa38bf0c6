#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

// The holiday tables as data: every country's rows, the European base set
// once, and the special days. The generator reads them; nothing else does.
namespace HolidayTables {

// How a row's day is found. Weekdays are Qt's (Monday 1 … Sunday 7).
struct Rule
{
    enum class Kind { Fixed, NthWeekday, LastWeekday };
    Kind kind = Kind::Fixed;
    int month = 1;
    int day = 1; // Fixed
    int weekday = 0; // NthWeekday, LastWeekday
    int n = 0; // NthWeekday: 1 to 4
};

// A checked row is made only when its day exists in the calendar; an
// appended row is made from its numbers as they are.
enum class Placement { Checked, Appended };

struct Row
{
    QString name;
    Rule rule;
    QStringList type;
    Placement placement = Placement::Checked;
    std::optional<QString> description;
};

struct Country
{
    // The code stamped on every record ("GB" also when asked for "UK").
    QString code;
    // Whether the European base set comes first, stamped with `code`.
    bool startsWithBaseSet = false;
    QList<Row> rows;
};

// New Year's Day, Labour Day, Christmas Day and Boxing Day: the whole of
// Denmark, and the start of nine other European lists.
const QList<Row>& europeanBaseSet();

// Every known country by its upper-case code, "UK" as an alias of "GB".
const QHash<QString, Country>& countries();

// The product's own pseudo-country of its two special days.
inline const QString SpecialDaysCode = QStringLiteral("VEYRUNE");

} // namespace HolidayTables
