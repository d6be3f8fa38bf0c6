#include "FakePortal.h"

#include "Veyrune/Platform/Desktop/ColorSchemeMonitor.h"

#include <QApplication>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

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

TEST(ColorSchemeTest, thePortalOverTheSessionBusIsFollowedLive)
{
    FakePortal portal(1);
    if (!portal.start())
        GTEST_SKIP() << "no session bus of our own (./test runs one), or a real portal owns the name";

    ColorSchemeMonitor monitor(QApplication::style()->standardPalette());
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitor.scheme() == ColorScheme::Dark; }, 5000))
        << "the portal's answer arrives";

    // Until the bus has taken the monitor's subscription (it does so on its
    // own time), a change goes unheard; so it is announced until it is heard.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            portal.change(2);
            return monitor.scheme() == ColorScheme::Light;
        },
        5000));

    QSignalSpy changes(&monitor, &ColorSchemeMonitor::schemeChanged);
    portal.change(1);
    ASSERT_TRUE(changes.wait(3000));
    EXPECT_EQ(monitor.scheme(), ColorScheme::Dark);
    portal.change(0);
    ASSERT_TRUE(changes.wait(3000));
    EXPECT_EQ(monitor.scheme(), ColorScheme::Light) << "no preference: the light desktop palette decides";
}

} // namespace
