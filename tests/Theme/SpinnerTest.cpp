#include "Support/UiTest.h"

#include "Veyrune/Theme/VeyruneSpinner.h"

// The loading spinner's rings: the outer turns clockwise once in 10 s, the
// middle counter-clockwise once in 15 s, from rest each time it is shown.
TEST(SpinnerTest, RingsTurnAtTheirSpeedsAndWrapAround)
{
    const struct
    {
        double speed;
        qint64 ms;
        double degrees;
    } cases[] { { 36, 0, 0 }, { 36, 2500, 90 }, { 36, 10'000, 0 }, { 36, 12'500, 90 }, { -24, 5000, 240 },
        { -24, 15'000, 0 } };
    for (const auto& c : cases)
        EXPECT_NEAR(VeyruneSpinner::rotationAt(c.speed, c.ms), c.degrees, 1e-9)
            << c.speed << " after " << c.ms;
}

TEST(SpinnerTest, AHiddenSpinnerRestsAndAShownOneStartsFromRest)
{
    VeyruneSpinner spinner;
    EXPECT_EQ(spinner.outerRotation(), 0);
    spinner.resize(64, 64);
    Ui::show(spinner);
    EXPECT_LT(spinner.outerRotation(), 36.0);
    spinner.hide();
    EXPECT_EQ(spinner.middleRotation(), 0);
}
