#include "Support/ScreenChecks.h"
#include "Support/UiTest.h"

#include "Veyrune/Theme/TextStyle.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class TextStyleTest : public UiTest
{ };

// Captions in the secondary, error, notice and link inks, nested a few
// levels deep as a preferences page nests them, keep reading at 4.5:1 when
// the scheme changes while they are on screen: the new palette reaches
// widgets in no particular order, and a caption told before its page must
// not keep the ink it worked out against the page's old ground.
TEST_F(TextStyleTest, captionsStayReadableThroughASwitchOfSchemeWhileShown)
{
    QWidget screen;
    screen.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&screen);
    const TextStyle::Color inks[] = { TextStyle::Color::Secondary, TextStyle::Color::Error,
        TextStyle::Color::Notice, TextStyle::Color::Link };
    for (int group = 0; group < 4; ++group) {
        auto* outer = new QWidget(&screen);
        auto* inner = new QWidget(outer);
        auto* outerColumn = new QVBoxLayout(outer);
        outerColumn->addWidget(inner);
        auto* innerColumn = new QVBoxLayout(inner);
        for (const TextStyle::Color ink : inks) {
            auto* caption = new QLabel(QStringLiteral("The glow can be turned off any time"), inner);
            caption->setFont(TextStyle::font(TextStyle::Size::Caption));
            TextStyle::setColor(*caption, ink);
            innerColumn->addWidget(caption);
        }
        column->addWidget(outer);
    }
    Ui::show(screen);

    for (const ColorScheme scheme : { ColorScheme::Dark, ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        Ui::settle();
        EXPECT_EQ(ScreenChecks::lowContrast(screen, Ui::render(screen, 2.0), 2.0, QPoint()), QStringList());
    }
}

} // namespace
