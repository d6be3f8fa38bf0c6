#include "Veyrune/Platform/Desktop/ColorSchemeMonitor.h"

#include <QApplication>
#include <QDBusVariant>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

TEST(ColorSchemeTest, thePortalsValueSaysLightDarkOrNothing)
{
    const auto twice = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(1u)))));
    EXPECT_EQ(ColorSchemeMonitor::fromPortalValue(QVariant(1u)), ColorScheme::Dark);
    EXPECT_EQ(ColorSchemeMonitor::fromPortalValue(QVariant(2u)), ColorScheme::Light);
    EXPECT_EQ(ColorSchemeMonitor::fromPortalValue(twice), ColorScheme::Dark) << "Read wraps it twice";
    EXPECT_EQ(ColorSchemeMonitor::fromPortalValue(QVariant(0u)), std::nullopt) << "no preference";
    EXPECT_EQ(ColorSchemeMonitor::fromPortalValue(QVariant(7u)), std::nullopt);
    EXPECT_EQ(ColorSchemeMonitor::fromPortalValue(QVariant(QStringLiteral("dark"))), std::nullopt);
    EXPECT_EQ(ColorSchemeMonitor::fromPortalValue(QVariant()), std::nullopt);
}

TEST(ColorSchemeTest, aPaletteWithLightTextOnDarkWindowsIsDark)
{
    QPalette palette = QApplication::style()->standardPalette();
    EXPECT_EQ(ColorSchemeMonitor::fromPalette(palette), ColorScheme::Light);
    palette.setColor(QPalette::Window, QColor(0x20, 0x23, 0x26));
    palette.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    EXPECT_EQ(ColorSchemeMonitor::fromPalette(palette), ColorScheme::Dark);
}

} // namespace
