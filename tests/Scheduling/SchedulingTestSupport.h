#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Models/SchedulableItem.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include <ostream>

// Readable failure messages for the Qt values the tables compare.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDateTime& time, std::ostream* out)
{
    *out << time.toUTC().toString(Qt::ISODate).toStdString();
}

namespace SchedulingTest {

// 2 March 2026 is a Monday. Berlin changes its clocks on Sundays (29 March,
// 25 October); Jerusalem springs forward on Friday 27 March 2026 at 02:00,
// the weekday on which a scheduling window can meet a daylight-saving change.
inline const QTimeZone berlin("Europe/Berlin");
inline const QTimeZone jerusalem("Asia/Jerusalem");

inline QDateTime at(int year, int month, int day, int hour, int minute, const QTimeZone& zone = berlin)
{
    return LocalCalendar::at(QDate(year, month, day), QTime(hour, minute), zone);
}

// "2026-03-02 14:30" in the zone: how the tables write expected times.
inline QString local(const QDateTime& time, const QTimeZone& zone = berlin)
{
    return time.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

inline CalendarEventItem busy(const QDateTime& start, std::optional<QDateTime> end, const QString& title = {})
{
    return CalendarEventItem::event({ .id = QUuid::createUuid(),
        .title = title,
        .startDate = start,
        .endDate = std::move(end),
        .color = {},
        .categoryId = std::nullopt,
        .tagIds = {},
        .isRecurring = false,
        .isAutoScheduled = false,
        .original = QUuid::createUuid() });
}

// An item read through the scheduler's interface alone.
struct FakeItem : SchedulableItem
{
    std::optional<qint64> priorityValue;
    std::optional<qint64> durationValue;
    std::optional<QString> durationUnit;
    std::optional<QString> timeOfDay;
    std::optional<QDateTime> customStart;
    std::optional<QDateTime> customEnd;

    std::optional<qint64> priority() const override { return priorityValue; }
    std::optional<qint64> targetDurationValue() const override { return durationValue; }
    std::optional<QString> targetDurationUnit() const override { return durationUnit; }
    std::optional<QString> timeOfDayType() const override { return timeOfDay; }
    std::optional<QDateTime> customStartTime() const override { return customStart; }
    std::optional<QDateTime> customEndTime() const override { return customEnd; }
};

// Pins the clock and collects the log's lines; both are restored afterwards.
class SchedulingFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        Log::setSink([this](const QString& line) { lines.append(line); });
    }
    void TearDown() override
    {
        Log::setSink({});
        Clock::reset();
    }

    QStringList linesStartingWith(const QString& prefix) const
    {
        QStringList found;
        for (const QString& line : lines) {
            if (line.startsWith(prefix))
                found.append(line);
        }
        return found;
    }

    QStringList lines;
};

// A test-name-safe copy of a table row's name.
inline std::string rowName(const char* name)
{
    std::string text = name;
    for (char& ch : text) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return text;
}

} // namespace SchedulingTest
