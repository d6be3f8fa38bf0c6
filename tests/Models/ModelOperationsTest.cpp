#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalTimerSession.h"

#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

// The few members models compute or stamp themselves.
namespace {

const QDateTime start(QDate(2026, 4, 1), QTime(12, 0), Qt::UTC);

LocalNoteAttachment attachment(const QString& mimeType, std::optional<qint64> duration,
    std::optional<qint64> width, std::optional<qint64> height)
{
    return LocalNoteAttachment(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(),
        QStringLiteral("file"), QStringLiteral("u/file"), 10, mimeType, QStringLiteral("bin"), duration,
        width, height, std::nullopt, QStringLiteral("pending"));
}

TEST(NoteAttachmentDisplayTest, ImageTestIsACaseSensitivePrefixLessTheDesignFormat)
{
    const struct
    {
        const char* mimeType;
        bool isImage;
    } cases[] = {
        { "image/png", true },
        { "image/jpeg", true },
        { "image/vnd.adobe.photoshop", false },
        { "application/x-photoshop", false },
        { "IMAGE/PNG", false },
        { "Image/png", false },
        { "image", false },
        { "", false },
        { "video/mp4", false },
        { "application/pdf", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(attachment(QString::fromUtf8(c.mimeType), {}, {}, {}).isImage(), c.isImage) << c.mimeType;
}

TEST(NoteAttachmentDisplayTest, DurationAndResolutionLabels)
{
    const struct
    {
        std::optional<qint64> seconds;
        std::optional<QString> text;
    } durations[] = {
        { std::nullopt, std::nullopt },
        { 0, QStringLiteral("0:00") },
        { 59, QStringLiteral("0:59") },
        { 60, QStringLiteral("1:00") },
        { 3599, QStringLiteral("59:59") },
        { 3600, QStringLiteral("1:00:00") },
        { 3661, QStringLiteral("1:01:01") },
        { 3665, QStringLiteral("1:01:05") },
        { 360000, QStringLiteral("100:00:00") },
    };
    for (const auto& d : durations)
        EXPECT_EQ(attachment(QStringLiteral("video/mp4"), d.seconds, {}, {}).formattedDuration(), d.text)
            << d.seconds.value_or(-1);

    EXPECT_EQ(
        attachment(QStringLiteral("video/mp4"), {}, 1280, 720).resolutionLabel(), QStringLiteral("720p"));
    EXPECT_EQ(attachment(QStringLiteral("video/mp4"), {}, 1280, 0).resolutionLabel(), QStringLiteral("0p"));
    EXPECT_EQ(
        attachment(QStringLiteral("video/mp4"), {}, 1920, std::nullopt).resolutionLabel(), std::nullopt);
}

class TimerSessionTest : public testing::Test
{
protected:
    void SetUp() override { Clock::setNow(start); }
    void TearDown() override { Clock::reset(); }

    LocalTimerSession session { QUuid::createUuid(), QUuid::createUuid(), std::nullopt, std::nullopt,
        QUuid::createUuid(), start };
};

TEST_F(TimerSessionTest, CompletionTruncatesTheSpanAndSubtractsBreaks)
{
    session.addBreakTime(120);
    session.setPending(false);
    Clock::advance(1000);
    session.complete(start.addMSecs(600'800), QStringLiteral("focused"));
    EXPECT_EQ(session.durationSeconds(), 480);
    EXPECT_EQ(session.endedAt(), start.addMSecs(600'800));
    EXPECT_EQ(session.notes(), QStringLiteral("focused"));
    EXPECT_TRUE(session.wasCompleted());
    EXPECT_TRUE(session.pending());
    EXPECT_EQ(session.updatedAt(), start.addSecs(1));

    session.complete(start.addSecs(600), std::nullopt);
    EXPECT_EQ(session.notes(), std::nullopt);
}

TEST_F(TimerSessionTest, TargetIsMetAtItsExactLength)
{
    const struct
    {
        std::optional<qint64> target;
        int seconds;
        bool completed;
    } cases[] = {
        { 1500, 1500, true },
        { 1500, 1499, false },
        { std::nullopt, 1, true },
    };
    for (const auto& c : cases) {
        session.setTargetDurationSeconds(c.target);
        session.complete(start.addSecs(c.seconds), std::nullopt);
        EXPECT_EQ(session.wasCompleted(), c.completed) << c.seconds;
    }
}

TEST_F(TimerSessionTest, BreaksLongerThanTheSpanGiveANegativeDuration)
{
    session.addBreakTime(700);
    session.addBreakTime(-100);
    EXPECT_EQ(session.breakTimeSeconds(), 600);
    session.complete(start.addSecs(59), std::nullopt);
    EXPECT_EQ(session.durationSeconds(), -541);
}

TEST_F(TimerSessionTest, PomodoroCyclesCountAndStamp)
{
    session.setPending(false);
    Clock::advance(5000);
    session.recordPomodoroCycle();
    session.recordPomodoroCycle();
    EXPECT_EQ(session.pomodoroCyclesCompleted(), 2);
    EXPECT_TRUE(session.pending());
    EXPECT_EQ(session.updatedAt(), start.addSecs(5));
}

TEST(EventAttendeeTest, ReplyStampsTheResponseEvenWhenUnchanged)
{
    Clock::setNow(start);
    LocalEventAttendee attendee(QUuid::createUuid(), QUuid::createUuid(), std::nullopt, QStringLiteral("Ann"),
        std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(attendee.rsvpStatus(), QStringLiteral("pending"));
    EXPECT_EQ(attendee.respondedAt(), std::nullopt);
    attendee.setPending(false);
    Clock::advance(2000);
    attendee.updateRSVPStatus(QStringLiteral("pending"));
    EXPECT_EQ(attendee.rsvpStatus(), QStringLiteral("pending"));
    EXPECT_EQ(attendee.respondedAt(), start.addSecs(2));
    EXPECT_EQ(attendee.updatedAt(), start.addSecs(2));
    EXPECT_TRUE(attendee.pending());
    attendee.updateRSVPStatus(QStringLiteral("Maybe later"));
    EXPECT_EQ(attendee.rsvpStatus(), QStringLiteral("Maybe later"));
    Clock::reset();
}

TEST(ParticipantProgressTest, CompletionTimeOnlyFromTheInitialiser)
{
    Clock::setNow(start);
    LocalParticipantProgress done(
        QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), std::nullopt, true, std::nullopt);
    EXPECT_EQ(done.completedAt(), start);
    LocalParticipantProgress open(
        QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), std::nullopt, false, std::nullopt);
    open.setCompleted(true);
    EXPECT_EQ(open.completedAt(), std::nullopt);
    Clock::reset();
}

TEST(EntityTypeColorTest, TypeLowerCasedColourKeptAsGiven)
{
    const LocalEntityTypeColor color(QStringLiteral("Goal"), QStringLiteral("ff00aa"));
    EXPECT_EQ(color.entityType(), QStringLiteral("goal"));
    EXPECT_EQ(color.colorHex(), QStringLiteral("ff00aa"));
    EXPECT_FALSE(color.pending());
    EXPECT_EQ(color.lastSyncedAt(), std::nullopt);
}

} // namespace
