#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/DraggableCalendarEvent.h"

#include <QFile>
#include <QMimeData>

// The drag payload: built from a calendar item, and its JSON on the way between views.
namespace {

using namespace CalendarTest;

QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(VEYRUNE_CALENDAR_GOLDEN "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

const QUuid stepId = QUuid::fromString(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));

CalendarEventItem outlineStep()
{
    return CalendarEventItem::goalStep(
        { QUuid::createUuid(), QStringLiteral("Outline \\ draft/2"), at(2026, 3, 2, 9, 0).addMSecs(700),
            std::nullopt, Qt::red, std::nullopt, {}, true, QUuid::createUuid(), stepId });
}

TEST(DraggableCalendarEventTest, AStepsPayloadNamesTheStepAndMatchesItsGoldenFile)
{
    const auto payload = DraggableCalendarEvent::fromItem(outlineStep());
    EXPECT_EQ(payload.eventType.word(), "goalStep");
    EXPECT_EQ(payload.originalId, stepId);
    EXPECT_FALSE(payload.durationMinutes);
    EXPECT_EQ(payload.toJson(), golden("step-payload.json"));
    const auto decoded = DraggableCalendarEvent::fromJson(golden("step-payload.json"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->title, "↳ Outline \\ draft/2");
    // The fraction of a second stays behind.
    EXPECT_EQ(decoded->startDate, at(2026, 3, 2, 9, 0));
    EXPECT_EQ(decoded->originalId, stepId);
}

// The kind is read from the word once, as the payload is made or decoded;
// the calendar's own entries and unknown words name none.
TEST(DraggableCalendarEventTest, ThePayloadsWordNamesItsKind)
{
    const struct
    {
        const char* word;
        std::optional<CalendarKind> kind;
    } cases[] { { "goal", CalendarKind { ItemKind::goal, false } },
        { "appointmentStep", CalendarKind { ItemKind::appointment, true } },
        { "odyssey", CalendarKind { ItemKind::odyssey, false } }, { "habitStep", std::nullopt },
        { "sleepBlock", std::nullopt }, { "Goal", std::nullopt }, { "", std::nullopt } };
    for (const auto& c : cases) {
        DraggableCalendarEvent made { QString::fromLatin1(c.word), stepId, QStringLiteral("t"),
            at(2026, 3, 2, 9, 0), false, false, std::nullopt, std::nullopt };
        EXPECT_EQ(made.eventType.kind(), c.kind) << c.word;
        const auto decoded = DraggableCalendarEvent::fromJson(made.toJson());
        ASSERT_TRUE(decoded) << c.word;
        EXPECT_EQ(decoded->eventType.kind(), c.kind) << c.word;
    }
    EXPECT_EQ(DraggableCalendarEvent::fromItem(outlineStep()).eventType.kind(),
        (CalendarKind { ItemKind::goal, true }));
}

TEST(DraggableCalendarEventTest, ItemsNameTheirBlockNeverByTitle)
{
    const QUuid goalId = QUuid::createUuid();
    const auto titled = CalendarEventItem::goal(
        { QUuid::createUuid(), QStringLiteral("Write report (2/3)"), at(2026, 3, 2, 9, 0),
            at(2026, 3, 2, 10, 30).addSecs(50), Qt::red, std::nullopt, {}, true, false, goalId });
    const auto byTitle = DraggableCalendarEvent::fromItem(titled);
    EXPECT_EQ(byTitle.originalId, goalId);
    EXPECT_EQ(byTitle.durationMinutes, 90);
    EXPECT_TRUE(byTitle.isRecurring);
    const QUuid blockId = QUuid::createUuid();
    EXPECT_EQ(DraggableCalendarEvent::fromItem(titled.withTimeBlock(blockId)).originalId, blockId);
}

// Whole minutes from the start to the end, seconds dropped, an end before
// the start counted back as far.
TEST(DraggableCalendarEventTest, TheLengthIsInWholeMinutesEitherWay)
{
    const QDateTime start = at(2026, 3, 2, 9, 0);
    const struct
    {
        const char* name;
        qint64 seconds;
        qint64 minutes;
    } cases[] = {
        { "ninety minutes and fifty seconds", 90 * 60 + 50, 90 },
        { "thirty seconds", 30, 0 },
        { "ninety minutes before the start", -90 * 60, -90 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto payload = DraggableCalendarEvent::fromItem(task(start, start.addSecs(c.seconds)));
        EXPECT_EQ(payload.durationMinutes, c.minutes);
    }
}

TEST(DraggableCalendarEventTest, APieceCarriesTheWholeItemsLength)
{
    const auto whole = task(at(2026, 3, 2, 9, 0), at(2026, 3, 4, 15, 0));
    const auto tuesday = whole.withDates(at(2026, 3, 3, 7, 0), at(2026, 3, 3, 22, 0));
    const auto payload = DraggableCalendarEvent::fromItem(tuesday);
    EXPECT_EQ(payload.startDate, at(2026, 3, 3, 7, 0));
    EXPECT_EQ(payload.durationMinutes, (2 * 24 + 6) * 60);
}

struct DecodeCase
{
    const char* name;
    const char* json;
    bool decodes;
};

class PayloadDecodeTest : public testing::TestWithParam<DecodeCase>
{ };

TEST_P(PayloadDecodeTest, ReadsWhatViewsSend)
{
    EXPECT_EQ(DraggableCalendarEvent::fromJson(GetParam().json).has_value(), GetParam().decodes);
}

#define PAYLOAD(extra)                                                                                       \
    "{\"eventType\":\"task\",\"originalId\":\"0f8fad5b-d9cb-469f-a165-70867728950e\",\"title\":\"t\","       \
    "\"startDate\":\"2026-03-02T08:00:00Z\",\"isAutoScheduled\":false" extra "}"

INSTANTIATE_TEST_SUITE_P(Json, PayloadDecodeTest,
    testing::Values(DecodeCase { "Minimal", PAYLOAD(",\"isRecurring\":false"), true },
        DecodeCase {
            "NullSplitAndExtraKey", PAYLOAD(",\"isRecurring\":true,\"splitCount\":null,\"x\":1"), true },
        DecodeCase { "NoRecurringFlag", PAYLOAD(""), false },
        DecodeCase { "RecurringAsText", PAYLOAD(",\"isRecurring\":\"no\""), false },
        DecodeCase { "FractionalMinutes", PAYLOAD(",\"isRecurring\":false,\"durationMinutes\":1.5"), false },
        DecodeCase { "NotJson", "{", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DraggableCalendarEventTest, TravelsUnderItsOwnMimeTypeOnly)
{
    auto payload = DraggableCalendarEvent::fromItem(outlineStep());
    payload.durationMinutes = 45;
    payload.splitCount = 3;
    std::unique_ptr<QMimeData> data(payload.toMimeData());
    EXPECT_EQ(data->formats(), QStringList({ DraggableCalendarEvent::mimeType() }));
    const auto decoded = DraggableCalendarEvent::fromMimeData(data.get());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->durationMinutes, 45);
    EXPECT_EQ(decoded->splitCount, 3);
    QMimeData plain;
    plain.setText(QString::fromUtf8(payload.toJson()));
    EXPECT_FALSE(DraggableCalendarEvent::fromMimeData(&plain));
}

} // namespace
