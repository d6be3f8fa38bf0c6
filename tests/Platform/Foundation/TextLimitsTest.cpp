#include "Veyrune/Platform/Foundation/TextLimits.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// Each case puts one character the user sees across the limit: a cut at the
// limit keeps the text before it whole and leaves it out whole, and a limit
// that reaches its end keeps it whole.
TEST(TextLimitsTest, ACutEndsWhereACharacterTheUserSeesEnds)
{
    const struct
    {
        const char* name;
        const char* seen; // one character on the screen, several code points
    } cases[] = {
        { "a flag", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA" }, // DE: two regional indicators
        { "a skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" }, // thumbs up, medium skin tone
        { "a family joined by zero-width joiners",
            "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7" },
        { "a keycap", "1\xEF\xB8\x8F\xE2\x83\xA3" }, // 1, emoji form, enclosing keycap
        { "combining accents", "e\xCC\x81\xCC\xA3" }, // e, acute, dot below
    };
    const QString before = QStringLiteral("Plan ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString seen = QString::fromUtf8(c.seen);
        const qsizetype size = TextLimits::characters(seen);
        ASSERT_GT(size, 1);
        const QString text = before + seen + QStringLiteral(" today");
        for (qsizetype inside = 1; inside < size; ++inside)
            EXPECT_EQ(TextLimits::cut(text, before.size() + inside), before) << "limit inside by " << inside;
        EXPECT_EQ(TextLimits::cut(text, before.size() + size), before + seen);
        EXPECT_EQ(TextLimits::cut(text, before.size() + size + 1), before + seen + u' ');
    }
}

TEST(TextLimitsTest, PlainTextIsCutAtTheLimitAndATextWithinItStaysAsItIs)
{
    const QString text(1000, u'x');
    EXPECT_EQ(TextLimits::cut(text, 1000), text);
    EXPECT_EQ(TextLimits::cut(text + u'y', 1000), text);
    EXPECT_EQ(TextLimits::cut(text, 999), QString(999, u'x'));
    EXPECT_EQ(TextLimits::cut(text, 0), QString());

    // The server counts code points: 1,000 faces fit a limit of 1,000 though
    // they take 2,000 UTF-16 units, and the 1,001st is left out whole.
    QString faces;
    for (int i = 0; i < 1001; ++i)
        faces += QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(TextLimits::characters(faces), 1001);
    EXPECT_EQ(TextLimits::cut(faces, 1000), faces.left(2000));
    EXPECT_EQ(TextLimits::cut(faces.left(2000), 1000), faces.left(2000));
}

} // namespace
