#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The choices a repeat rule is made of, as the editors hold them while the user
// edits. Their raw values are what the items store in their repeat fields.
enum class RecurrenceFrequency { daily, weekly, monthly, yearly };
enum class RecurrenceOrdinal { first, second, third, fourth, fifth, last };
// The seven named days stand in the order of the stored weekday numbers 0 (Sunday) to 6.
enum class RecurrenceDayType {
    sunday,
    monday,
    tuesday,
    wednesday,
    thursday,
    friday,
    saturday,
    day,
    weekday,
    weekend_day
};
enum class RecurrenceEndType { never, on_date, after_occurrences };
enum class RecurrenceMonth {
    january = 1,
    february,
    march,
    april,
    may,
    june,
    july,
    august,
    september,
    october,
    november,
    december
};

namespace Recurrence {

// The raw strings of each string enumeration, in case order.
template <typename E>
struct RawValues;

template <>
struct RawValues<RecurrenceFrequency>
{
    static constexpr std::array<QStringView, 4> values { u"daily", u"weekly", u"monthly", u"yearly" };
};

template <>
struct RawValues<RecurrenceOrdinal>
{
    static constexpr std::array<QStringView, 6> values { u"first", u"second", u"third", u"fourth", u"fifth",
        u"last" };
};

template <>
struct RawValues<RecurrenceDayType>
{
    static constexpr std::array<QStringView, 10> values { u"sunday", u"monday", u"tuesday", u"wednesday",
        u"thursday", u"friday", u"saturday", u"day", u"weekday", u"weekend_day" };
};

template <>
struct RawValues<RecurrenceEndType>
{
    static constexpr std::array<QStringView, 3> values { u"never", u"on_date", u"after_occurrences" };
};

template <typename E>
QList<E> allCases()
{
    QList<E> cases;
    for (std::size_t i = 0; i < RawValues<E>::values.size(); ++i)
        cases.append(E(i));
    return cases;
}

template <typename E>
QString rawValue(E value)
{
    return RawValues<E>::values[std::size_t(value)].toString();
}

// Exact, case-sensitive match with no trimming; any other text gives no case.
template <typename E>
std::optional<E> fromRawValue(QStringView text)
{
    const auto& values = RawValues<E>::values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (text == values[i])
            return E(i);
    }
    return std::nullopt;
}

// "Sunday" … "Saturday", "Day", "Weekday", "Weekend day".
QString displayName(RecurrenceDayType type);
// The editor's titles: "Daily", "Weekly" …; "First" … "Last"; "Never", "On Date", "After".
QString title(RecurrenceFrequency frequency);
QString title(RecurrenceOrdinal ordinal);
QString title(RecurrenceEndType endType);

QList<RecurrenceMonth> allMonths();
int rawValue(RecurrenceMonth month);
// 1 to 12; any other number gives no month.
std::optional<RecurrenceMonth> monthFromRawValue(int number);
// The month's abbreviated name in the given locale ("Jan", "Jän." …).
QString shortName(RecurrenceMonth month, const QLocale& locale = QLocale());

} // namespace Recurrence
