#include "Support/CaseName.h"
#include "Support/QtPrinters.h"

#include "Veyrune/Platform/Desktop/KeptWindowFrame.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A laptop's screen under a 30-pixel panel, and a larger one to its right
// whose top stands 200 pixels higher.
const QRect Laptop(0, 30, 1366, 738);
const QRect Beside(1366, -200, 1920, 1080);

struct RestoreCase
{
    const char* name;
    QRect kept;
    QList<QRect> screens;
    QRect opens;
};

class KeptFramesRestored : public testing::TestWithParam<RestoreCase>
{ };

TEST_P(KeptFramesRestored, onTheScreensPresent)
{
    const RestoreCase& test = GetParam();
    const QRect opens = KeptWindowFrame::restored(test.kept, test.screens);
    EXPECT_EQ(opens, test.opens);
    if (!test.screens.isEmpty()) {
        EXPECT_TRUE(std::any_of(test.screens.begin(), test.screens.end(),
            [&](const QRect& screen) { return screen.contains(opens); }))
            << "opens at " << testing::PrintToString(opens) << ", on no one screen";
    }
}

INSTANTIATE_TEST_SUITE_P(KeptWindowFrame, KeptFramesRestored,
    testing::Values(
        RestoreCase { "on_its_screen_stays", QRect(40, 30, 1206, 658), { Laptop }, QRect(40, 30, 1206, 658) },
        RestoreCase { "on_the_second_screen_stays", QRect(1500, 0, 1206, 658), { Laptop, Beside },
            QRect(1500, 0, 1206, 658) },
        RestoreCase { "under_the_panel_moves_down_below_it", QRect(40, 0, 1206, 658), { Laptop },
            QRect(40, 30, 1206, 658) },
        RestoreCase { "past_the_right_edge_moves_in", QRect(400, 60, 1206, 658), { Laptop },
            QRect(160, 60, 1206, 658) },
        RestoreCase { "past_the_left_and_bottom_edges_moves_in", QRect(-300, 500, 800, 600), { Laptop },
            QRect(0, 168, 800, 600) },
        RestoreCase { "across_two_screens_goes_onto_the_one_showing_most", QRect(1000, 100, 1206, 658),
            { Laptop, Beside }, QRect(1366, 100, 1206, 658) },
        RestoreCase { "on_a_screen_no_longer_there_opens_in_the_middle_of_the_nearest",
            QRect(1500, 0, 1206, 658), { Laptop }, QRect(80, 70, 1206, 658) },
        RestoreCase { "far_above_every_screen_opens_in_the_middle_of_the_nearest",
            QRect(2000, -5000, 800, 600), { Laptop, Beside }, QRect(1926, 40, 800, 600) },
        RestoreCase { "larger_than_its_screen_shrinks_to_it", QRect(0, 30, 2400, 1400), { Laptop }, Laptop },
        RestoreCase { "wider_than_its_screen_shrinks_its_width_alone", QRect(100, 40, 1600, 500), { Laptop },
            QRect(0, 40, 1366, 500) },
        RestoreCase { "larger_than_a_screen_no_longer_there_shrinks_to_the_nearest",
            QRect(1366, -200, 1920, 1080), { Laptop }, Laptop },
        RestoreCase {
            "with_no_screen_known_opens_as_kept", QRect(40, 30, 1206, 658), {}, QRect(40, 30, 1206, 658) }),
    CaseName());

class KeptWindowFrameTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    KeptWindowFrame frame { defaults, QStringLiteral("mainWindow.frame") };
};

TEST_F(KeptWindowFrameTest, AFrameKeptIsReadBackAfterARestart)
{
    EXPECT_EQ(frame.kept(), std::nullopt) << "nothing is kept before the window first closes";
    frame.keep(QRect(-1326, 30, 1206, 658));
    UserDefaults reopened(dir.filePath(QStringLiteral("settings.json")));
    EXPECT_EQ(
        KeptWindowFrame(reopened, QStringLiteral("mainWindow.frame")).kept(), QRect(-1326, 30, 1206, 658));
    frame.forget();
    EXPECT_EQ(frame.kept(), std::nullopt);
}

TEST_F(KeptWindowFrameTest, WhatIsNotAFrameIsNotKept)
{
    const struct
    {
        const char* stored;
        QVariant value;
    } cases[] = {
        { "no size", QVariantMap { { "x", 10 }, { "y", 10 }, { "width", 0 }, { "height", 600 } } },
        { "a negative size", QVariantMap { { "x", 10 }, { "y", 10 }, { "width", 800 }, { "height", -600 } } },
        { "a part missing", QVariantMap { { "x", 10 }, { "width", 800 }, { "height", 600 } } },
        { "words for a number",
            QVariantMap { { "x", "10" }, { "y", 10 }, { "width", 800 }, { "height", 600 } } },
        { "a fraction", QVariantMap { { "x", 10.5 }, { "y", 10 }, { "width", 800 }, { "height", 600 } } },
        { "a number past any screen",
            QVariantMap { { "x", qint64(1) << 40 }, { "y", 10 }, { "width", 800 }, { "height", 600 } } },
        { "a list", QVariantList { 10, 10, 800, 600 } },
    };
    for (const auto& [stored, value] : cases) {
        defaults.set(QStringLiteral("mainWindow.frame"), value);
        EXPECT_EQ(frame.kept(), std::nullopt) << stored;
    }
}

} // namespace
