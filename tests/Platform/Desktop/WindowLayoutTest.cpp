#include "Support/CaseName.h"
#include "Support/QtPrinters.h"

#include "Veyrune/Platform/Desktop/WindowLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FrameCase
{
    const char* name;
    WindowLayout layout;
    std::optional<QRect> frame; // none: the window stays where it opens
};

WindowLayout at(const char* position)
{
    return { QString::fromLatin1(position), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt };
}

WindowLayout custom(std::optional<double> x, std::optional<double> y, std::optional<double> width,
    std::optional<double> height)
{
    return { QStringLiteral("custom"), std::nullopt, x, y, width, height };
}

// One display whose visible part starts below a 40-pixel panel.
const ScreenFrames Display { { QRect(0, 40, 1200, 900) }, 0 };

class WindowLayoutFrames : public testing::TestWithParam<FrameCase>
{ };

TEST_P(WindowLayoutFrames, coverTheirPartOfTheVisibleDisplay)
{
    const FrameCase& test = GetParam();
    EXPECT_EQ(test.layout.frameOn(Display), test.frame);
    if (test.frame) {
        EXPECT_TRUE(test.layout.area());
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, WindowLayoutFrames,
    testing::Values(FrameCase { "fullScreen", at("fullScreen"), QRect(0, 40, 1200, 900) },
        FrameCase { "leftHalf", at("leftHalf"), QRect(0, 40, 600, 900) },
        FrameCase { "rightHalf", at("rightHalf"), QRect(600, 40, 600, 900) },
        FrameCase { "leftThird", at("leftThird"), QRect(0, 40, 400, 900) },
        FrameCase { "centerThird", at("centerThird"), QRect(400, 40, 400, 900) },
        FrameCase { "rightThird", at("rightThird"), QRect(800, 40, 400, 900) },
        FrameCase { "leftTwoThirds", at("leftTwoThirds"), QRect(0, 40, 800, 900) },
        FrameCase { "rightTwoThirds", at("rightTwoThirds"), QRect(400, 40, 800, 900) },
        FrameCase { "leftQuarter", at("leftQuarter"), QRect(0, 40, 300, 900) },
        FrameCase { "leftThreeQuarters", at("leftThreeQuarters"), QRect(0, 40, 900, 900) },
        FrameCase { "rightQuarter", at("rightQuarter"), QRect(900, 40, 300, 900) },
        FrameCase { "rightThreeQuarters", at("rightThreeQuarters"), QRect(300, 40, 900, 900) },
        FrameCase { "topHalf", at("topHalf"), QRect(0, 40, 1200, 450) },
        FrameCase { "bottomHalf", at("bottomHalf"), QRect(0, 490, 1200, 450) },
        FrameCase { "topThird", at("topThird"), QRect(0, 40, 1200, 300) },
        FrameCase { "middleThird", at("middleThird"), QRect(0, 340, 1200, 300) },
        FrameCase { "bottomThird", at("bottomThird"), QRect(0, 640, 1200, 300) },
        FrameCase { "topTwoThirds", at("topTwoThirds"), QRect(0, 40, 1200, 600) },
        FrameCase { "bottomTwoThirds", at("bottomTwoThirds"), QRect(0, 340, 1200, 600) },
        FrameCase { "topLeftQuarter", at("topLeftQuarter"), QRect(0, 40, 600, 450) },
        FrameCase { "topRightQuarter", at("topRightQuarter"), QRect(600, 40, 600, 450) },
        FrameCase { "bottomLeftQuarter", at("bottomLeftQuarter"), QRect(0, 490, 600, 450) },
        FrameCase { "bottomRightQuarter", at("bottomRightQuarter"), QRect(600, 490, 600, 450) }),
    CaseName());

// Custom fractions are measured from the display's bottom-left corner, as
// devices that store them measure; only a complete set places the window.
INSTANTIATE_TEST_SUITE_P(Custom, WindowLayoutFrames,
    testing::Values(FrameCase { "upper_middle", custom(0.25, 0.5, 0.5, 0.5), QRect(300, 40, 600, 450) },
        FrameCase { "lower_left", custom(0, 0, 0.5, 0.25), QRect(0, 715, 600, 225) },
        FrameCase { "whole_display_equals_full_screen", custom(0, 0, 1, 1), QRect(0, 40, 1200, 900) },
        FrameCase { "clipped_to_the_display", custom(-0.5, 0, 2, 1), QRect(0, 40, 1200, 900) },
        FrameCase { "height_missing", custom(0.25, 0.5, 0.5, std::nullopt), std::nullopt },
        FrameCase { "x_missing", custom(std::nullopt, 0.5, 0.5, 0.5), std::nullopt },
        FrameCase { "no_width_is_one_pixel", custom(0, 0, 0, 0.5), QRect(0, 490, 1, 450) },
        FrameCase {
            "past_the_right_edge_is_its_last_pixel", custom(1e9, 0, 0.5, 0.5), QRect(1199, 490, 1, 450) },
        FrameCase { "not_a_number", custom(std::nan(""), 0, 0.5, 0.5), std::nullopt }),
    CaseName());

// Only the exact stored values move a window.
INSTANTIATE_TEST_SUITE_P(LeftAlone, WindowLayoutFrames,
    testing::Values(FrameCase { "previous", at("previous"), std::nullopt },
        FrameCase { "no_position", WindowLayout {}, std::nullopt },
        FrameCase { "empty_text", at(""), std::nullopt },
        FrameCase { "capital_first_letter", at("LeftHalf"), std::nullopt },
        FrameCase { "underscores", at("left_half"), std::nullopt },
        FrameCase {
            "wrong_case_custom", { QStringLiteral("Custom"), std::nullopt, 0, 0, 1, 1 }, std::nullopt },
        FrameCase { "unknown", at("middleHalf"), std::nullopt }),
    CaseName());

TEST(WindowLayoutFrames, thirdsOfAnUnevenWidthShareTheirEdges)
{
    const ScreenFrames wide { { QRect(0, 0, 1280, 1024) }, 0 };
    EXPECT_EQ(at("leftThird").frameOn(wide), QRect(0, 0, 427, 1024));
    EXPECT_EQ(at("centerThird").frameOn(wide), QRect(427, 0, 426, 1024));
    EXPECT_EQ(at("rightThird").frameOn(wide), QRect(853, 0, 427, 1024));
}

struct RegionCase
{
    const char* name;
    ScreenFrames screens;
    std::optional<qint64> index;
    std::optional<QRect> region;
};

const QRect Left(0, 0, 1920, 1050);
const QRect Right(1920, 30, 1280, 994);

class ScreenRegions : public testing::TestWithParam<RegionCase>
{ };

TEST_P(ScreenRegions, comeFromTheIndexElseTheMainElseTheFirstDisplay)
{
    const RegionCase& test = GetParam();
    EXPECT_EQ(test.screens.region(test.index), test.region);
    WindowLayout full = at("fullScreen");
    full.display = test.index;
    EXPECT_EQ(full.frameOn(test.screens), test.region) << "the frame is the chosen display's";
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenRegions,
    testing::Values(RegionCase { "first_by_index", { { Left, Right }, 1 }, 0, Left },
        RegionCase { "second_by_index", { { Left, Right }, 0 }, 1, Right },
        RegionCase { "no_index_is_the_main", { { Left, Right }, 1 }, std::nullopt, Right },
        RegionCase { "index_past_the_list_is_the_main", { { Left, Right }, 1 }, 2, Right },
        RegionCase { "negative_index_is_the_main", { { Left, Right }, 1 }, -1, Right },
        RegionCase { "no_main_is_the_first", { { Left, Right }, -1 }, 5, Left },
        RegionCase { "no_display_at_all", { {}, -1 }, std::nullopt, std::nullopt }),
    CaseName());

} // namespace
