#include "Support/UiTest.h"

#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QFrame>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class DividerTest : public UiTest
{ };

int distance(const QColor& a, const QColor& b)
{
    return std::max(
        { std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
}

struct Case
{
    const char* name;
    bool upright;
    double alpha;
};

} // namespace

// A flat divider is the text colour at 15 % on the page, an upright one at 25 %, in both schemes and
// again after a live switch (the line follows the palette in force); faint as they are, both stay
// apart from the ground.
TEST_F(DividerTest, LinesStandInTheTextColourAtTheirStrengthInBothSchemes)
{
    const Case cases[] = { { "flat", false, 0.15 }, { "upright", true, 0.25 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark, ColorScheme::Light }) {
            SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
            UiEnvironment::useColorScheme(scheme);
            QWidget page;
            page.setAutoFillBackground(true);
            auto* layout = new QVBoxLayout(&page);
            QFrame* line = c.upright ? Divider::upright(&page, 22) : Divider::line(&page);
            layout->addWidget(line);
            page.resize(120, 60);
            Ui::show(page);
            const QImage picture = page.grab().toImage();
            const QPoint centre = line->geometry().center();
            const QColor drawn = picture.pixelColor(centre);
            const QColor expected = ReadableColor::blend(
                page.palette().color(QPalette::Window), page.palette().color(QPalette::WindowText), c.alpha);
            EXPECT_LE(distance(drawn, expected), 2)
                << drawn.name().toStdString() << " for " << expected.name().toStdString();
            EXPECT_GE(distance(drawn, page.palette().color(QPalette::Window)), 20) << "the line is seen";
            if (c.upright) {
                EXPECT_EQ(line->height(), 22);
            }
        }
    }
}
