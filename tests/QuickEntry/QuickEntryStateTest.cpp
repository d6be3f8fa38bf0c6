#include "Veyrune/QuickEntry/State/QuickEntryState.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

// The entry's routing: what a sentence shows, asks or creates, with a
// creation callback that records what it is given.
namespace {

class QuickEntryStateTest : public testing::Test
{
protected:
    void SetUp() override { Clock::setNow(now); }
    void TearDown() override { Clock::reset(); }

    void type(const QString& text)
    {
        state.setInputText(text);
        state.submit();
    }

    const QDateTime now { QDate(2026, 3, 2), QTime(9, 30), QTimeZone("Europe/Berlin") };
    QList<ScheduleIntent> created;
    Result<void> answer;
    QuickEntryState state { [this](const ScheduleIntent& intent) {
        created.append(intent);
        return answer;
    } };
    QSignalSpy finished { &state, &QuickEntryState::finished };
};

TEST_F(QuickEntryStateTest, SentencesAreRoutedToAMessageAQuestionOrAnItem)
{
    struct Case
    {
        const char* sentence;
        std::optional<QString> error;
        bool tracking;
        bool date;
        bool creates;
    };
    const Case cases[] = {
        { "", QStringLiteral("Please enter a description"), false, false, false },
        { "   ", QStringLiteral("Please enter a description"), false, false, false },
        { "Start a journey to learn guitar",
            QStringLiteral("Unable to parse automatically. Please try rephrasing or create manually."), false,
            false, false },
        { "Read 30 minutes per day", std::nullopt, true, false, false },
        { "Read 30 minutes per day as a GOAL", std::nullopt, false, false, true },
        { "Read 30 minutes per day, my habits", std::nullopt, false, false, true },
        { "Call mom at 3pm", std::nullopt, false, true, false },
        { "Buy milk tomorrow", std::nullopt, false, false, true },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.sentence);
        QuickEntryState fresh { [this](const ScheduleIntent& intent) {
            created.append(intent);
            return Result<void> {};
        } };
        created.clear();
        fresh.setInputText(QString::fromUtf8(row.sentence));
        fresh.submit();
        EXPECT_EQ(fresh.parseError(), row.error);
        EXPECT_EQ(fresh.trackingQuestion().has_value(), row.tracking);
        EXPECT_EQ(fresh.dateQuestion().has_value(), row.date);
        EXPECT_EQ(created.size(), row.creates ? 1 : 0);
        EXPECT_EQ(fresh.inputText().isEmpty(), row.creates || !*row.sentence)
            << "only a made item clears the text";
    }
}

TEST_F(QuickEntryStateTest, TheCreateButtonNeedsMoreThanSpaces)
{
    EXPECT_FALSE(state.canClear());
    EXPECT_FALSE(state.canCreate());
    state.setInputText(QStringLiteral("   "));
    EXPECT_TRUE(state.canClear());
    EXPECT_FALSE(state.canCreate());
    state.setInputText(QStringLiteral("Buy milk"));
    EXPECT_TRUE(state.canCreate());
}

TEST_F(QuickEntryStateTest, TheGoalAnswerMakesADailyRepeatingGoalAndFinishes)
{
    type(QStringLiteral("Read 30 minutes per day"));
    ASSERT_TRUE(state.trackingQuestion());
    state.answerTracking(TrackingChoice::goal);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].entityType, ItemKind::goal);
    EXPECT_TRUE(created[0].repeatsEnabled);
    EXPECT_EQ(created[0].repeatsPer, u"day");
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(state.inputText().isEmpty());
    EXPECT_FALSE(state.trackingQuestion());
}

TEST_F(QuickEntryStateTest, EveryWeekdayRepeatsMondayToFriday)
{
    type(QStringLiteral("Call mom at 3pm"));
    ASSERT_TRUE(state.dateQuestion());
    state.answerDate(DateChoice::weekdays, now);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].repeatsWeekdays, u"1,2,3,4,5");
    EXPECT_EQ(created[0].repeatsPer, u"week");
}

TEST_F(QuickEntryStateTest, ADismissedQuestionKeepsTheSentenceAndAskesAgainOnCreate)
{
    type(QStringLiteral("Call mom at 3pm"));
    state.dismissDate();
    EXPECT_FALSE(state.dateQuestion());
    EXPECT_EQ(state.inputText(), u"Call mom at 3pm");
    state.submit();
    EXPECT_TRUE(state.dateQuestion());
    EXPECT_TRUE(created.isEmpty());
}

// A failed save is no creation: the sentence stays, the reason shows, the entry stays open.
TEST_F(QuickEntryStateTest, AFailedCreationKeepsTheSentenceAndSaysWhy)
{
    answer = Error { QStringLiteral("Could not save the new item. Please try again.") };
    type(QStringLiteral("Buy milk tomorrow"));
    EXPECT_EQ(state.parseError(), u"Could not save the new item. Please try again.");
    EXPECT_EQ(state.inputText(), u"Buy milk tomorrow");
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(QuickEntryStateTest, AnExampleReplacesTheTextAndHidesTheListWithoutParsing)
{
    state.setInputText(QStringLiteral("half typed"));
    state.toggleExamples();
    EXPECT_TRUE(state.showsExamples());
    state.selectExample(QStringLiteral("Gym workout at 7AM and 5PM every weekday"));
    EXPECT_EQ(state.inputText(), u"Gym workout at 7AM and 5PM every weekday");
    EXPECT_FALSE(state.showsExamples());
    EXPECT_TRUE(created.isEmpty());
}

} // namespace
