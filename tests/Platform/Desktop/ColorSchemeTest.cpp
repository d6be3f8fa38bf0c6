#include "FakePortal.h"

#include "Veyrune/Platform/Desktop/ColorSchemeMonitor.h"

#include <QApplication>
#include <QDBusConnection>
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
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    if (!bus.isConnected() || !bus.registerService(service))
        GTEST_SKIP() << "no session bus of our own (./test runs one), or a real portal owns the name";
    FakePortal portal(1);
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));

    ColorSchemeMonitor monitor(QApplication::style()->standardPalette());
    QSignalSpy changes(&monitor, &ColorSchemeMonitor::schemeChanged);
    ASSERT_TRUE(changes.wait(3000)) << "the portal's answer arrives";
    EXPECT_EQ(monitor.scheme(), ColorScheme::Dark);

    portal.change(2);
    ASSERT_TRUE(changes.wait(3000));
    EXPECT_EQ(monitor.scheme(), ColorScheme::Light);

    portal.change(0);
    QTest::qWait(100);
    EXPECT_EQ(monitor.scheme(), ColorScheme::Light) << "no preference: the light desktop palette decides";

    bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    bus.unregisterService(service);
}

} // namespace
