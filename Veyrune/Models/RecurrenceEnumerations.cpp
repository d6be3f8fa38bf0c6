#include "RecurrenceEnumerations.h"

namespace {

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

namespace Recurrence {

QString displayName(RecurrenceDayType type)
{
    if (type == RecurrenceDayType::weekend_day)
        return QStringLiteral("Weekend day");
    return capitalised(rawValue(type));
}

QString title(RecurrenceFrequency frequency)
{
    return capitalised(rawValue(frequency));
}

QString title(RecurrenceOrdinal ordinal)
{
    return capitalised(rawValue(ordinal));
}

QString title(RecurrenceEndType endType)
{
    switch (endType) {
    case RecurrenceEndType::never:
        return QStringLiteral("Never");
    case RecurrenceEndType::on_date:
        return QStringLiteral("On Date");
    case RecurrenceEndType::after_occurrences:
        return QStringLiteral("After");
    }
    return {};
}

QList<RecurrenceMonth> allMonths()
{
    QList<RecurrenceMonth> months;
    for (int number = 1; number <= 12; ++number)
        months.append(RecurrenceMonth(number));
    return months;
}

int rawValue(RecurrenceMonth month)
{
    return int(month);
}

std::optional<RecurrenceMonth> monthFromRawValue(int number)
{
    if (number < 1 || number > 12)
        return std::nullopt;
    return RecurrenceMonth(number);
}

QString shortName(RecurrenceMonth month, const QLocale& locale)
{
    return locale.monthName(rawValue(month), QLocale::ShortFormat);
}

} // namespace Recurrence
