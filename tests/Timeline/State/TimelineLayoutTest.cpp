#include "Veyrune/Timeline/State/TimelineLayout.h"

#include <gtest/gtest.h>

namespace {

using TimelineLayout::processedEvents;

const QTimeZone berlin("Europe/Berlin");

QDateTime at(int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 6, 10), QTime(hour, minute), berlin);
}

CalendarEventItem::Kind kind(const char* title, QDateTime start, std::optional<QDateTime> end)
{
    CalendarEventItem::Kind payload;
    payload.id = QUuid::createUuid();
    payload.title = QString::fromLatin1(title);
    payload.startDate = std::move(start);
    payload.endDate = std::move(end);
    return payload;
}

CalendarEventItem task(const char* title, QDateTime start, std::optional<QDateTime> end = std::nullopt)
{
    return CalendarEventItem::task(kind(title, std::move(start), std::move(end)));
}

CalendarEventItem reminder(const char* title, QDateTime start)
{
    return CalendarEventItem::reminder(kind(title, std::move(start), std::nullopt));
}

CalendarEventItem sleep(QDateTime start, QDateTime end)
{
    return CalendarEventItem::sleepBlock({ QUuid::createUuid(), QStringLiteral("Sleep"), start, end, {} });
}

struct Row
{
    const char* title;
    int column;
    int total;
    double yOffset;
    double height;
};

void expectRows(const QList<TimelineLayout::ProcessedEvent>& processed, const std::vector<Row>& rows)
{
    ASSERT_EQ(processed.size(), qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].title);
        const auto& [event, layout] = processed[qsizetype(i)];
        EXPECT_EQ(event.title(), QString::fromLatin1(rows[i].title));
        EXPECT_EQ(layout.column, rows[i].column);
        EXPECT_EQ(layout.totalColumns, rows[i].total);
        EXPECT_NEAR(layout.yOffset, rows[i].yOffset, 0.01);
        EXPECT_NEAR(layout.height, rows[i].height, 0.01);
    }
}

TEST(TimelineLayoutTest, GroupsOverlapsIntoEqualRows)
{
    struct Case
    {
        const char* name;
        QList<CalendarEventItem> events;
        double height;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        { "single item", { task("A", at(9), at(10)) }, 80, { { "A", 0, 1, 0, 54 } } },
        { "taller panel", { task("A", at(9), at(10)) }, 120, { { "A", 0, 1, 0, 94 } } },
        { "touching items do not overlap", { task("A", at(9), at(10)), task("B", at(10), at(11)) }, 80,
            { { "A", 0, 1, 0, 54 }, { "B", 0, 1, 0, 54 } } },
        { "a chain shares one group",
            { task("C", at(10, 15), at(11)), task("A", at(9), at(10)), task("B", at(9, 30), at(10, 30)) }, 80,
            { { "A", 0, 3, 0, 16.67 }, { "B", 1, 3, 18.67, 16.67 }, { "C", 2, 3, 37.33, 16.67 } } },
        { "equal spans keep their given order",
            { task("first", at(9), at(10)), task("second", at(9), at(10)) }, 80,
            { { "first", 0, 2, 0, 26 }, { "second", 1, 2, 28, 26 } } },
        { "no end never shares a group",
            { task("A", at(9), at(12)), task("B", at(9, 30)), task("C", at(10), at(11)) }, 80,
            { { "A", 0, 2, 0, 26 }, { "C", 1, 2, 28, 26 }, { "B", 0, 1, 0, 54 } } },
        { "zone items and reminders are drawn elsewhere", { sleep(at(0), at(7)), reminder("R", at(9)) }, 80,
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRows(processedEvents(c.events, c.height), c.rows);
    }
}

TEST(TimelineLayoutTest, ReminderAndZoneListsKeepTheGivenOrder)
{
    const QList<CalendarEventItem> events { reminder("late", at(15)), task("T", at(9), at(10)),
        sleep(at(23), at(23, 59)), reminder("early", at(8)) };
    const auto reminders = TimelineLayout::reminderEvents(events);
    ASSERT_EQ(reminders.size(), 2);
    EXPECT_EQ(reminders[0].title(), QStringLiteral("late"));
    EXPECT_EQ(reminders[1].title(), QStringLiteral("early"));
    const auto zone = TimelineLayout::zoneEvents(events);
    ASSERT_EQ(zone.size(), 1);
    EXPECT_EQ(zone[0].itemCase(), CalendarEventItem::Case::sleepBlock);
}

} // namespace
