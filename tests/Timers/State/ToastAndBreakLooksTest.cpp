#include "TimerTestSupport.h"

#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Timers/State/BreakCountdown.h"
#include "Veyrune/Timers/State/PomodoroToastLook.h"

#include <gtest/gtest.h>

namespace {

TEST(PomodoroToastLookTest, SettingsOfTheWrongTypeReadAsTheirDefaults)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("settings.json")));
    EXPECT_EQ(PomodoroToastLook::read(defaults), PomodoroToastLook {});

    defaults.set(PomodoroToastLook::TextColorKey, qint64(16777215));
    defaults.set(PomodoroToastLook::BackgroundColorKey, QStringLiteral("#12345"));
    defaults.set(PomodoroToastLook::PositionKey, QStringLiteral("bottomRight"));
    const PomodoroToastLook look = PomodoroToastLook::read(defaults);
    EXPECT_EQ(look.textColor, QStringLiteral("#FFFFFF"));
    EXPECT_EQ(look.backgroundColor, QStringLiteral("#12345"))
        << "kept as text; the card falls back when drawing";
    EXPECT_EQ(look.alignment(), Qt::AlignBottom | Qt::AlignRight);
    EXPECT_FALSE(look.slidesFromTop());
}

TEST(PomodoroToastLookTest, PositionsAndSizes)
{
    const struct
    {
        const char* position;
        Qt::Alignment alignment;
        bool fromTop;
    } positions[] = {
        { "topLeft", Qt::AlignTop | Qt::AlignLeft, true },
        { "topCenter", Qt::AlignTop | Qt::AlignHCenter, true },
        { "topRight", Qt::AlignTop | Qt::AlignRight, true },
        { "bottomLeft", Qt::AlignBottom | Qt::AlignLeft, false },
        { "bottomCenter", Qt::AlignBottom | Qt::AlignHCenter, false },
        { "bottomRight", Qt::AlignBottom | Qt::AlignRight, false },
        { "middle", Qt::AlignTop | Qt::AlignHCenter, true },
    };
    for (const auto& p : positions) {
        PomodoroToastLook look;
        look.position = QLatin1String(p.position);
        EXPECT_EQ(look.alignment(), p.alignment) << p.position;
        EXPECT_EQ(look.slidesFromTop(), p.fromTop) << p.position;
    }

    const struct
    {
        const char* value;
        int cardMargin;
        TextStyle::Size cardTitle;
        TextStyle::Size cardMessage;
        ToastMetrics preview;
    } sizes[] = {
        { "small", 12, TextStyle::Size::Headline, TextStyle::Size::Caption,
            { TextStyle::Size::Subheadline, TextStyle::Size::Footnote, 8 } },
        { "medium", 16, TextStyle::Size::Title3, TextStyle::Size::Subheadline,
            { TextStyle::Size::Headline, TextStyle::Size::Subheadline, 12 } },
        { "large", 24, TextStyle::Size::Title2, TextStyle::Size::Body,
            { TextStyle::Size::Title3, TextStyle::Size::Body, 18 } },
        { "huge", 16, TextStyle::Size::Title3, TextStyle::Size::Subheadline,
            { TextStyle::Size::Headline, TextStyle::Size::Subheadline, 12 } },
    };
    for (const auto& s : sizes) {
        PomodoroToastLook look;
        look.size = look.textSize = QLatin1String(s.value);
        EXPECT_EQ(look.innerMargin(), s.cardMargin) << s.value;
        EXPECT_EQ(look.titleStyle(), s.cardTitle) << s.value;
        EXPECT_EQ(look.messageStyle(), s.cardMessage) << s.value;
        EXPECT_EQ(toastMetrics(look.size, look.textSize), s.preview) << s.value;
    }
}

TEST(BreakCountdownTest, TheCountdownNeverGoesBelowZero)
{
    const struct
    {
        qint64 length;
        qint64 elapsed;
        const char* text;
        double progress;
    } cases[] = {
        { 300, 0, "5:00", 0.0 },
        { 300, 299, "0:01", 299.0 / 300.0 },
        { 300, 360, "0:00", 1.0 },
        { 3600, 0, "60:00", 0.0 },
        { 3660, 0, "61:00", 0.0 },
        { 0, 0, "0:00", 1.0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BreakCountdown::remainingTimeText(c.length, c.elapsed), QLatin1String(c.text)) << c.text;
        EXPECT_DOUBLE_EQ(BreakCountdown::progress(c.length, c.elapsed), c.progress) << c.text;
    }
}

} // namespace
