#include "Veyrune/Scheduling/Language/SentenceText.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The letter-pair index only rules phrases out; every answer must be the one a
// plain substring search gives. Texts and phrases over a small alphabet make
// matches common, and mixed case and a few letters beyond ASCII test folding.
TEST(SentenceTextTest, AnswersAsAPlainSubstringSearchDoes)
{
    const QString alphabet = QStringLiteral("abAB c-9ÄäſsS");
    std::mt19937 random(7);
    const auto textOf = [&](int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(random)];
        return text;
    };
    for (int round = 0; round < 2000; ++round) {
        const QString text = textOf(std::uniform_int_distribution<int>(0, 40)(random));
        const SentenceText sentence(text);
        for (int probe = 0; probe < 10; ++probe) {
            const QString phrase = textOf(std::uniform_int_distribution<int>(0, 4)(random));
            EXPECT_EQ(sentence.contains(phrase), text.contains(phrase))
                << text.toStdString() << " / " << phrase.toStdString();
            EXPECT_EQ(sentence.containsIgnoringCase(phrase), text.contains(phrase, Qt::CaseInsensitive))
                << text.toStdString() << " / " << phrase.toStdString();
        }
    }
}

TEST(SentenceTextTest, NoticesDigitsOfAnyScript)
{
    EXPECT_FALSE(SentenceText(QStringLiteral("call mom")).holdsDigit());
    EXPECT_TRUE(SentenceText(QStringLiteral("at 7")).holdsDigit());
    EXPECT_TRUE(SentenceText(QStringLiteral("٣ times")).holdsDigit());
    EXPECT_TRUE(SentenceText(QStringLiteral("\U0001D7CF")).holdsDigit());
}

} // namespace
