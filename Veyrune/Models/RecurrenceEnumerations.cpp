#include "RecurrenceEnumerations.h"

namespace Recurrence {

QString displayName(RecurrenceDayType type)
{
    if (type == RecurrenceDayType::weekend_day)
        return QStringLiteral("Weekend day");
    QString name = rawValue(type);
    name[0] = name[0].toUpper();
    return name;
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
