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
    for (const QPalette::ColorRole shaded :
        { QPalette::PlaceholderText, QPalette::Link, QPalette::LinkVisited })
        kept.setColor(shaded, desktop.color(shaded));
    EXPECT_EQ(kept, desktop) << "only the placeholder and link colours may change";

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

// Qt's fallback palette (no desktop theme) has pure blue links; they take
// the accent's hue and read on the window and on fields, light or dark. A
// link colour the desktop chose stays.
TEST(SchemePaletteTest, FallbackBlueLinksTakeTheAccentAndRead)
{
    for (const bool dark : { false, true }) {
        QPalette desktop = QApplication::style()->standardPalette();
        if (dark) {
            desktop = schemePalette(ColorScheme::Dark, desktop);
            desktop.setColor(QPalette::Link, Qt::blue);
        }
        desktop.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
        ASSERT_EQ(desktop.color(QPalette::Link), QColor(Qt::blue));
        const ColorScheme scheme = ColorSchemeMonitor::fromPalette(desktop);
        const QPalette shown = schemePalette(scheme, desktop);
        const QColor link = shown.color(QPalette::Link);
        EXPECT_NE(link, QColor(Qt::blue)) << dark;
        EXPECT_NEAR(link.hslHue(), QColor(0x30, 0x8c, 0xc6).hslHue(), 3) << dark;
        for (const QPalette::ColorRole ground : { QPalette::Window, QPalette::Base })
            EXPECT_GE(ReadableColor::contrast(link, shown.color(ground)), 4.5)
                << dark << " on " << int(ground);
    }
    QPalette chosen = QApplication::style()->standardPalette();
    chosen.setColor(QPalette::Link, QColor(0x29, 0x80, 0xb9));
    EXPECT_EQ(schemePalette(ColorSchemeMonitor::fromPalette(chosen), chosen).color(QPalette::Link),
        QColor(0x29, 0x80, 0xb9));
}

} // namespace
