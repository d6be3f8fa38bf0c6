#include "Veyrune/Platform/Foundation/TextCase.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(TextCaseTest, MatchesANameInAnyCaseAsQtsOwnCompareDoes)
{
    const struct
    {
        const char* text;
        const char* name;
        bool same;
    } cases[] = {
        { "goal", "goal", true }, { "Goal", "goal", true }, { "GOAL_STEP", "goal_step", true },
        { "gOaL", "goal", true }, { "", "", true }, { "goals", "goal", false }, { "goa", "goal", false },
        { "", "goal", false }, { "g0al", "goal", false }, { "[oal", "{oal", false },
        { "@oal", "`oal", false },
        { "G\xc3\x96"
          "al",
            "goal", false }, // Ö
        { "TA\xc5\xbfK", "task", true }, // long s folds to s
        { "\xe2\x84\xaa"
          "ind",
            "kind", true }, // Kelvin sign folds to k
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(isInAnyCase(text, name), c.same) << c.text << " / " << c.name;
        EXPECT_EQ(isInAnyCase(text, name), text.compare(name, Qt::CaseInsensitive) == 0) << c.text;
    }
}

} // namespace
