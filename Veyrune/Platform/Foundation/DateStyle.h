#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

// The named date and time styles of the program's texts ("Mar 12, 2026, 9:00 AM"),
// formatted through a locale so that the order of the parts follows it.
enum class DateStyle { none, short_, medium, long_ };
enum class TimeStyle { none, short_ };

namespace DateText {

QString format(const QDateTime& instant, DateStyle date, TimeStyle time, const QLocale& locale,
    const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace DateText
