#include "Veyrune/Notes/State/QuickLogNote.h"

#include <gtest/gtest.h>

namespace {

using Action = QuickLogNote::Action;

struct QuickLogCase
{
    const char* name;
    const char* text;
    std::optional<Action> action;
    std::optional<qint64> mood;
    std::optional<qint64> value;
    const char* body;
};

TEST(QuickLogNote, readsTheFirstLineAndKeepsTheRestAsBody)
{
    const QuickLogCase cases[] = {
        { "a plain note is whole", "Ran 5k\nfelt good", std::nullopt, std::nullopt, std::nullopt,
            "Ran 5k\nfelt good" },
        { "did it with a mood and no body", "QUICKLOG:action=didIt,mood=3", Action::DidIt, 3, std::nullopt,
            "" },
        { "skipped, mood, value and a line", "QUICKLOG:action=skipped,mood=1,value=4\ntoo tired",
            Action::Skipped, 1, 4, "too tired" },
        { "a value alone", "QUICKLOG:value=7\nx", std::nullopt, std::nullopt, 7, "x" },
        { "lower-case marker is plain", "quicklog:action=didIt", std::nullopt, std::nullopt, std::nullopt,
            "quicklog:action=didIt" },
        { "leading space is plain", " QUICKLOG:action=didIt", std::nullopt, std::nullopt, std::nullopt,
            " QUICKLOG:action=didIt" },
        { "keywords are case-sensitive: no badge", "QUICKLOG:action=Slip,mood=2", std::nullopt, 2,
            std::nullopt, "" },
        { "an unknown keyword shows no badge", "QUICKLOG:action=ran", std::nullopt, std::nullopt,
            std::nullopt, "" },
        { "a space after a comma hides the key", "QUICKLOG:action=slip, mood=2", Action::Slip, std::nullopt,
            std::nullopt, "" },
        { "a mood that is no number", "QUICKLOG:action=didIt,mood=x", Action::DidIt, std::nullopt,
            std::nullopt, "" },
        { "the last mood counts even when bad", "QUICKLOG:mood=2,mood=", std::nullopt, std::nullopt,
            std::nullopt, "" },
        { "a plus sign", "QUICKLOG:mood=+4", std::nullopt, 4, std::nullopt, "" },
        { "overflow is no number", "QUICKLOG:mood=1,value=99999999999999999999", std::nullopt, 1,
            std::nullopt, "" },
        { "two equals signs skip the pair", "QUICKLOG:action=didIt=x,mood=5", std::nullopt, 5, std::nullopt,
            "" },
        { "CRLF line ends are line ends", "QUICKLOG:action=slip,mood=4\r\nfirst\r\nsecond", Action::Slip, 4,
            std::nullopt, "first\nsecond" },
    };
    for (const QuickLogCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QuickLogNote note = QuickLogNote::read(QString::fromUtf8(c.text));
        EXPECT_EQ(note.action, c.action);
        EXPECT_EQ(note.mood, c.mood);
        EXPECT_EQ(note.value, c.value);
        EXPECT_EQ(note.body, QString::fromUtf8(c.body));
    }
}

TEST(QuickLogNote, badgesShowForAnActionOrAMoodOnly)
{
    EXPECT_FALSE(QuickLogNote::read(QStringLiteral("QUICKLOG:value=3")).hasBadges());
    EXPECT_TRUE(QuickLogNote::read(QStringLiteral("QUICKLOG:mood=3")).hasBadges());
    EXPECT_EQ(QuickLogNote::moodSymbol(4), QStringLiteral("sun.max.fill"));
    EXPECT_EQ(QuickLogNote::moodSymbol(5), QStringLiteral("sun.min.fill"));
    for (const qint64 mood : { 0, 3, 6, -1 })
        EXPECT_EQ(QuickLogNote::moodSymbol(mood), QStringLiteral("cloud.sun.fill"));
    EXPECT_EQ(QuickLogNote::title(Action::Skipped), QStringLiteral("Skipped"));
    EXPECT_EQ(QuickLogNote::symbol(Action::Slip), QStringLiteral("exclamationmark.triangle"));
}

} // namespace

// What a quick log writes comes back from the reader as it was typed.
TEST(QuickLogNote, writtenNotesReadBackWhole)
{
    struct Case
    {
        QuickLogNote::Action action;
        qint64 mood;
        qint64 value;
        const char* body;
        const char* header;
    };
    const Case cases[] {
        { QuickLogNote::Action::Slip, 2, 3, "one line", "QUICKLOG:action=slip,mood=2,value=3" },
        { QuickLogNote::Action::Slip, 2, 1, "one line", "QUICKLOG:action=slip,mood=2" },
        { QuickLogNote::Action::DidIt, 3, 0, "a,b=c\nQUICKLOG:again\r\nlast",
            "QUICKLOG:action=didIt,mood=3" },
        { QuickLogNote::Action::Skipped, -1, 100, "", "QUICKLOG:action=skipped,mood=-1,value=100" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const QString body = QString::fromUtf8(c.body);
        const QString text = QuickLogNote::write(c.action, c.mood, c.value, body);
        EXPECT_EQ(text.section(u'\n', 0, 0), QString::fromLatin1(c.header));
        const QuickLogNote read = QuickLogNote::read(text);
        EXPECT_EQ(read.action, c.action);
        EXPECT_EQ(read.mood, c.mood);
        EXPECT_EQ(read.value, c.value > 1 ? std::optional(c.value) : std::nullopt);
    }
    const QString typed = QStringLiteral("a,b=c\nQUICKLOG:again\nlast");
    EXPECT_EQ(QuickLogNote::read(QuickLogNote::write(QuickLogNote::Action::DidIt, 4, 1, typed)).body, typed);
}
