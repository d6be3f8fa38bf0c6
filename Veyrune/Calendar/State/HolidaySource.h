#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QDate>
#include <QList>
#include <QObject>

// Where the calendar's all-day rows, month and year views find a day's
// public holidays, as holiday items dated on that day. The holiday service
// stands behind it in the program; `NoHolidays` shows none.
class HolidaySource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QList<CalendarEventItem> holidaysOn(QDate day) = 0;

Q_SIGNALS:
    // The user's holiday choices changed: ask again.
    void changed();
};

class NoHolidays final : public HolidaySource
{
public:
    using HolidaySource::HolidaySource;

    QList<CalendarEventItem> holidaysOn(QDate) override { return {}; }
};
