// Thousands of generated and mutated sentences: none may crash the parser or
// throw, and every date in a result must be a real date. The generator is
// seeded, so a failure names a sentence that can be replayed.
#include "SentenceTable.h"

#include "tools/IntentJson.h"

#include "Veyrune/Scheduling/Language/GuardedPattern.h"
#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"

#include <QStringList>

#include <random>

namespace {

const QStringList seeds {
    QStringLiteral("remind me to call mom tomorrow at 5pm"),
    QStringLiteral("read 60 pages split into 3 blocks starting at 9am tomorrow with 10 minute break"),
    QStringLiteral("practice piano at 9am and 4:30pm every monday and thursday"),
    QStringLiteral("half past eight and quarter to five"),
    QStringLiteral("Meeting at Cafe Nord for 1 hour with the coach and the nurse on friday"),
    QStringLiteral("drink 8 glasses per day habit"),
    QStringLiteral("read 20 pages daily"),
    QStringLiteral("stretch 3 times weekly and 2 sets monthly"),
    QStringLiteral("pay rent on the 1st and at the end of the month"),
    QStringLiteral("gym every 3 weeks priority 7 difficulty 3"),
    QStringLiteral("read 30 pages per day goal starting next monday"),
    QStringLiteral("christmas shopping by end of week"),
    QStringLiteral("march 15th, 2025 dentist appointment"),
    QStringLiteral("3/15/2025 taxes asap"),
    QStringLiteral("sept 3 2030 and 3-15-2025 for 2030"),
    QStringLiteral("in 2 weeks launch \"Focus Mode\" shortcut"),
    QStringLiteral("execute Backup Now shortcut"),
    QStringLiteral("Deep work and run shortcut 'Focus Mode'"),
    QStringLiteral("read 60 pages in 3 blocks ending at 1am"),
    QStringLiteral("write 4 chapters in 2 sessions begins at 8am with break of 15 minutes"),
    QStringLiteral("study 40 pages split into 4 parts end at 5pm"),
    QStringLiteral("run 9 miles in 3 blocks finishes at 6PM"),
    QStringLiteral("fri-mon twice a week"),
    QStringLiteral("tuesdays through thursdays thrice a day"),
    QStringLiteral("sunday and monday every week day m-f"),
    QStringLiteral("study 2 hrs weekly in the library on monday"),
    QStringLiteral("Study @ home with a friend daily"),
    QStringLiteral("thanksgiving dinner with the cousins, the aunt & the uncle"),
    QStringLiteral("mlk day, xmas, labour day, memorial day, halloween"),
    QStringLiteral("quarter to 0 pm"),
    QStringLiteral("quarter past twelve am and half past seven pm"),
    QStringLiteral("9 am and 2 PM and 10:30am and 99pm"),
    QStringLiteral("chat 5pm at 12am at 7 in the evening"),
    QStringLiteral("early morning dusk after midnight in the pm noon"),
    QStringLiteral("I need to make a goal for running"),
    QStringLiteral("Make a goal for reading 10 pages everyday"),
    QStringLiteral("new goal meditate each day for 20 minutes"),
    QStringLiteral("add goal learn spanish every year"),
    QStringLiteral("create a goal for saving annually"),
    QStringLiteral("I want to schedule a call twice monthly"),
    QStringLiteral("on the twenty-first and the end of every month and the 2ND"),
    QStringLiteral("overmorrow tmrw this weekend at weekends next year"),
    QStringLiteral("in 3days within 2 months in 1 week"),
    QStringLiteral("low priority when possible homework not urgent"),
    QStringLiteral("hard challenging easy simple"),
    QStringLiteral("every other day every other week every 2 weeks biweekly"),
    QStringLiteral("4 times per day 2 times a month"),
    QStringLiteral("in 99999999999 months"),
    QStringLiteral("every 9223372036854775807 weeks"),
    QStringLiteral("read 9223372036854775807 pages in 5 blocks starting at 11pm"),
    QStringLiteral("split into 5 blocks ending at 12am with 9223372036854775807 minute break"),
};

const QStringList tokens {
    QString(),
    QStringLiteral(" "),
    QStringLiteral("\t\n"),
    QStringLiteral("9223372036854775807"),
    QStringLiteral("9223372036854775808"),
    QStringLiteral("18446744073709551615"),
    QStringLiteral("99999999999999999999"),
    QStringLiteral("-1"),
    QStringLiteral("0"),
    QStringLiteral("in 99999999999 months"),
    QStringLiteral("in 9223372036854775807 days"),
    QStringLiteral("priority 9223372036854775807"),
    QStringLiteral("half past 99"),
    QStringLiteral("at 23:59"),
    QStringLiteral("starting at 11:59pm"),
    QStringLiteral("ending at 12am"),
    QStringLiteral("feb 29, 2025"),
    QStringLiteral("🏃‍♀️"),
    QStringLiteral("👨‍👩‍👧‍👦"),
    QStringLiteral("e\u0301\u0301\u0301"),
    QStringLiteral("Z\u0338\u0322\u0327\u031B"),
    QStringLiteral("موعد مع الطبيب غدا"),
    QStringLiteral("פגישה מחר"),
    QStringLiteral("\u202Eevery day\u202C"),
    QString(QChar(0)),
    QStringLiteral("\U0001D7CF\U0001D7D0"),
    QStringLiteral("٣ times a day"),
    QStringLiteral("ǅ"),
    QStringLiteral("tomorrow"),
    QStringLiteral("every"),
    QStringLiteral("with"),
    QStringLiteral("at"),
    QStringLiteral("run"),
    QStringLiteral("\"'"),
    QStringLiteral("@"),
    QStringLiteral(","),
};

// Moments where calendar steps are most likely to go wrong.
const char* const moments[] = { "2026-04-15T10:00:00", "2026-03-28T23:30:00", "2026-03-29T03:10:00",
    "2026-10-25T02:30:00", "2026-12-31T23:59:00", "2028-02-29T12:00:00" };

class SentenceGenerator
{
public:
    QString next()
    {
        QStringList words = pick(seeds).split(u' ');
        const int mutations = between(1, 4);
        for (int i = 0; i < mutations; ++i)
            mutate(words);
        QString sentence = words.join(u' ');
        if (between(0, 9) == 0)
            sentence.truncate(between(0, int(sentence.size())));
        return sentence;
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    const QString& pick(const QStringList& list) { return list[between(0, int(list.size()) - 1)]; }

    void mutate(QStringList& words)
    {
        const int at = between(0, int(words.size()) - 1);
        switch (between(0, 5)) {
        case 0:
            words.insert(at, pick(tokens));
            break;
        case 1:
            if (words.size() > 1)
                words.removeAt(at);
            break;
        case 2:
            words.insert(at, words[at]);
            break;
        case 3:
            words[at] = words[at].toUpper();
            break;
        case 4:
            words.swapItemsAt(at, between(0, int(words.size()) - 1));
            break;
        default:
            words[at].insert(between(0, int(words[at].size())), pick(tokens));
            break;
        }
    }

    std::mt19937 m_random { 20260415 };
};

QStringList longSentences()
{
    QStringList sentences;
    QString words;
    while (words.size() < 10'000)
        words += seeds[words.size() % seeds.size()] + u' ';
    sentences << words.left(10'000);
    for (const char* unit :
        { "at ", "run ", "with ", "9am ", "in 1 day ", "every ", "quarter to one ", "1st " })
        sentences << QString::fromLatin1(unit).repeated(10'000 / int(qstrlen(unit)));
    sentences << QString(10'000, u'9') << QString(10'000, u' ') << QStringLiteral("🏃").repeated(5'000)
              << QStringLiteral("e\u0301").repeated(5'000) << QStringLiteral("غدا ").repeated(2'500);
    return sentences;
}

void expectValidDates(const std::optional<QList<QDateTime>>& dates, const QString& sentence)
{
    for (const QDateTime& date : dates.value_or(QList<QDateTime>()))
        EXPECT_TRUE(date.isValid()) << sentence.toStdString();
}

void expectSound(const ParseResult& result, const QString& sentence)
{
    const QString trimmed = sentence.trimmed();
    switch (result.kind()) {
    case ParseResult::Case::failure:
        EXPECT_TRUE(trimmed.isEmpty()) << sentence.toStdString();
        return;
    case ParseResult::Case::needsAI:
        EXPECT_EQ(result.text(), trimmed);
        return;
    case ParseResult::Case::success:
        break;
    }
    const ScheduleIntent& intent = result.intent();
    EXPECT_EQ(intent.rawInput, trimmed);
    EXPECT_FALSE(intent.title.isEmpty()) << sentence.toStdString();
    EXPECT_EQ(intent.confidence, 1.0);
    for (const auto& date :
        { intent.startDate, intent.targetDate, intent.customStartTime, intent.customEndTime }) {
        EXPECT_TRUE(!date || date->isValid()) << sentence.toStdString();
    }
    expectValidDates(intent.blockTimes, sentence);
    expectValidDates(intent.habitBlockTimes, sentence);
    for (const auto& scale : { intent.priority, intent.difficulty }) {
        EXPECT_TRUE(!scale || (*scale >= 1 && *scale <= 10)) << sentence.toStdString();
    }
    EXPECT_FALSE(intent.attendees && intent.attendees->isEmpty()) << sentence.toStdString();
    EXPECT_FALSE(intent.categoryKeywords && intent.categoryKeywords->isEmpty()) << sentence.toStdString();
}

QStringList corpus()
{
    SentenceGenerator generator;
    QStringList sentences = longSentences();
    sentences << QString() << QStringLiteral(" ") << QStringLiteral("\n\t \r");
    sentences << seeds << tokens;
    for (int i = 0; i < 3000; ++i)
        sentences << generator.next();
    return sentences;
}

TEST(SentenceRobustnessTest, GeneratedAndMutatedSentencesParseSoundly)
{
    const QStringList sentences = corpus();
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        const PinnedParse pinned(moments[i % std::size(moments)], "Europe/Berlin");
        try {
            expectSound(pinned.parse(sentences[i]), sentences[i]);
        } catch (...) {
            ADD_FAILURE() << "an exception escaped for: " << sentences[i].toStdString();
        }
    }
}

// The readers skip a pattern when the sentence lacks every word the pattern
// needs; a wrong word list would silently lose matches.
TEST(SentenceRobustnessTest, SkippingPatternsNeverChangesAnAnswer)
{
    const PinnedParse pinned("2026-04-15T10:00:00", "Europe/Berlin");
    for (const QString& sentence : corpus()) {
        const QByteArray guarded = IntentJson::line(pinned.parse(sentence), pinned.zone());
        GuardedPattern::setGuarding(false);
        const QByteArray unguarded = IntentJson::line(pinned.parse(sentence), pinned.zone());
        GuardedPattern::setGuarding(true);
        ASSERT_EQ(guarded.toStdString(), unguarded.toStdString()) << sentence.toStdString();
    }
}

} // namespace
