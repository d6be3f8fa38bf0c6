#include "Veyrune/Timeline/State/TimelineGeometry.h"

#include <gtest/gtest.h>

namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime at(QDate date, QTime time)
{
    return QDateTime(date, time, berlin);
}

TEST(TimelineGeometryTest, PlacesInstantsByHoursFromThreeDaysBeforeTheSelectedMidnight)
{
    const QDate day(2026, 6, 10);
    const TimelineGeometry geometry(day, berlin);
    struct Case
    {
        QDateTime time;
        double x;
        double markerX;
        int column;
    };
    const Case cases[] = {
        { at(day, QTime(9, 0)), 16200.0, 16199.0, 81 },
        { at(day, QTime(6, 30)), 15700.0, 15699.0, 78 },
        { at(day, QTime(0, 0)), 14400.0, 14399.0, 72 },
        // 90 minutes before the selected midnight: hours truncate toward zero.
        { at(day.addDays(-1), QTime(22, 30)), 14100.0, 14099.0, 71 },
        // Four days on: the marker lies past the strip, still placed.
        { at(day.addDays(4), QTime(0, 0)), 33600.0, 33599.0, 168 },
        { at(day.addDays(-4), QTime(0, 0)), -4800.0, -4801.0, -24 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(geometry.x(c.time), c.x);
        EXPECT_DOUBLE_EQ(geometry.markerX(c.time), c.markerX);
        EXPECT_EQ(geometry.columnIndex(c.time), c.column);
    }
}

TEST(TimelineGeometryTest, CountsRealHoursAcrossADaylightSavingChange)
{
    // Berlin springs forward at 02:00 on 29 March 2026: 09:00 that day is only
    // eight real hours after midnight.
    const QDate day(2026, 3, 29);
    const TimelineGeometry geometry(day, berlin);
    EXPECT_DOUBLE_EQ(geometry.x(at(day, QTime(9, 0))), (72 + 8) * 200.0);
    EXPECT_EQ(TimelineGeometry::hourLabel(80, true), QStringLiteral("08:00"));
}

TEST(TimelineGeometryTest, LabelsHoursInBothClocks)
{
    const std::pair<int, const char*> twelveHour[] = { { 0, "12 AM" }, { 1, "1 AM" }, { 11, "11 AM" },
        { 12, "12 PM" }, { 13, "1 PM" }, { 23, "11 PM" }, { 24, "12 AM" }, { 167, "11 PM" } };
    for (const auto& [column, label] : twelveHour)
        EXPECT_EQ(TimelineGeometry::hourLabel(column, false), QString::fromLatin1(label)) << column;
    const std::pair<int, const char*> twentyFourHour[]
        = { { 0, "00:00" }, { 5, "05:00" }, { 23, "23:00" }, { 100, "04:00" } };
    for (const auto& [column, label] : twentyFourHour)
        EXPECT_EQ(TimelineGeometry::hourLabel(column, true), QString::fromLatin1(label)) << column;
    EXPECT_EQ(TimelineGeometry::columnId(0), QStringLiteral("hour-0"));
    EXPECT_EQ(TimelineGeometry::columnId(167), QStringLiteral("hour-167"));
}

} // namespace
