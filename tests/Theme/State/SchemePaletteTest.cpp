#include "Veyrune/Theme/State/SchemePalette.h"
#include "Veyrune/Platform/Desktop/ColorSchemeMonitor.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

TEST(SchemePaletteTest, theDesktopPaletteStaysWhenItMatchesAndKeepsItsAccentWhenNot)
{
    QPalette desktop = QApplication::style()->standardPalette();
    desktop.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    QPalette kept = schemePalette(ColorScheme::Light, desktop);
    kept.setColor(QPalette::PlaceholderText, desktop.color(QPalette::PlaceholderText));
    EXPECT_EQ(kept, desktop) << "only the placeholder colour may change";

    const QPalette dark = schemePalette(ColorScheme::Dark, desktop);
    EXPECT_EQ(ColorSchemeMonitor::fromPalette(dark), ColorScheme::Dark);
    EXPECT_EQ(dark.color(QPalette::Highlight), QColor(0x12, 0x34, 0x56));
    EXPECT_LT(dark.color(QPalette::Base).lightness(), 64);
    EXPECT_GT(dark.color(QPalette::Text).lightness(), 200);

    EXPECT_EQ(schemePalette(ColorScheme::Dark, dark), dark);
    EXPECT_EQ(ColorSchemeMonitor::fromPalette(schemePalette(ColorScheme::Light, dark)), ColorScheme::Light);
}

// Captions and due dates are drawn in the placeholder colour: it reads on
// the window and on fields (4.5:1) in both schemes, whatever the style gave.
TEST(SchemePaletteTest, thePlaceholderColourReadsOnWindowAndFields)
{
    QPalette faint = QApplication::style()->standardPalette();
    faint.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        const QPalette palette = schemePalette(scheme, faint);
        for (const QPalette::ColorRole ground : { QPalette::Window, QPalette::Base })
            EXPECT_GE(
                ReadableColor::contrast(palette.color(QPalette::PlaceholderText), palette.color(ground)), 4.5)
                << int(scheme) << " on role " << int(ground);
    }
}

} // namespace
