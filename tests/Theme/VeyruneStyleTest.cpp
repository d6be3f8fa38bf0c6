#include "Support/ScreenChecks.h"
#include "Support/UiTest.h"

#include "Veyrune/Theme/VeyruneStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

namespace {

class VeyruneStyleTest : public UiTest
{ };

TEST_F(VeyruneStyleTest, scrollBarsAreThinWithoutArrows)
{
    ASSERT_TRUE(qobject_cast<VeyruneStyle*>(QApplication::style()));
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 900);
    bar.setPageStep(100);
    bar.resize(bar.sizeHint().width(), 400);
    EXPECT_EQ(bar.sizeHint().width(), 10);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.sliderPosition = 450;
    QStyle* style = bar.style();
    EXPECT_TRUE(
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar).isEmpty());
    EXPECT_TRUE(
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, &bar).isEmpty());
    const QRect handle
        = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    EXPECT_EQ(handle.height(), 40) << "a tenth of the track for a tenth of the range";
    EXPECT_NEAR(handle.center().y(), 200, 1) << "half way down at half the range";
}

// Fusion drew unticked boxes black on near-black and progress tracks in the
// page's own shade in the dark scheme; a switch of scheme re-shades what is
// already on screen.
TEST_F(VeyruneStyleTest, boxEdgesAndTracksStandOutInBothSchemesAfterALiveSwitch)
{
    QWidget screen;
    screen.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&screen);
    auto* box = new QCheckBox(QStringLiteral("Remind me early"), &screen);
    column->addWidget(box);
    auto* bar = new QProgressBar(&screen);
    bar->setAccessibleName(QStringLiteral("Steps done"));
    bar->setTextVisible(false);
    bar->setValue(30);
    column->addWidget(bar);
    Ui::show(screen);

    for (const ColorScheme scheme : { ColorScheme::Dark, ColorScheme::Light, ColorScheme::Dark }) {
        UiEnvironment::useColorScheme(scheme);
        Ui::settle();
        const QImage picture = Ui::render(screen, 2.0);
        EXPECT_EQ(ScreenChecks::lowContrast(screen, picture, 2.0, QPoint()), QStringList());

        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QRect inPicture((box->mapTo(&screen, indicator.topLeft())) * 2, indicator.size() * 2);
        EXPECT_GE(
            ScreenChecks::strongestContrast(picture, inPicture, screen.palette().color(QPalette::Window)),
            3.0)
            << (scheme == ColorScheme::Dark ? "dark" : "light");
    }
}

} // namespace
