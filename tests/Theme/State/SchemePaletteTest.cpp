#include "Veyrune/Theme/State/SchemePalette.h"
#include "Veyrune/Platform/Desktop/ColorSchemeMonitor.h"

#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

TEST(SchemePaletteTest, theDesktopPaletteStaysWhenItMatchesAndKeepsItsAccentWhenNot)
{
    QPalette desktop = QApplication::style()->standardPalette();
    desktop.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(schemePalette(ColorScheme::Light, desktop), desktop);

    const QPalette dark = schemePalette(ColorScheme::Dark, desktop);
    EXPECT_EQ(ColorSchemeMonitor::fromPalette(dark), ColorScheme::Dark);
    EXPECT_EQ(dark.color(QPalette::Highlight), QColor(0x12, 0x34, 0x56));
    EXPECT_LT(dark.color(QPalette::Base).lightness(), 64);
    EXPECT_GT(dark.color(QPalette::Text).lightness(), 200);

    EXPECT_EQ(schemePalette(ColorScheme::Dark, dark), dark);
    EXPECT_EQ(ColorSchemeMonitor::fromPalette(schemePalette(ColorScheme::Light, dark)), ColorScheme::Light);
}

} // namespace
