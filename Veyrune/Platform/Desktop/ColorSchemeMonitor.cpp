#include "ColorSchemeMonitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPalette>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");

// "Read" answers the value wrapped in one variant more than "SettingChanged" does.
QVariant unwrapped(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

ColorSchemeMonitor::ColorSchemeMonitor(const QPalette& desktopPalette, QObject* parent)
    : QObject(parent)
    , m_paletteScheme(fromPalette(desktopPalette))
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Qt DBus connects remote signals by signature only, and finds the slot's
    // parameter types by name: without this registration the connection is
    // refused without a word.
    qRegisterMetaType<QDBusVariant>();
    bus.connect(PortalService, PortalPath, PortalInterface, QStringLiteral("SettingChanged"), this,
        SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    readPortal();
}

ColorScheme ColorSchemeMonitor::scheme() const
{
    return m_portalPreference.value_or(m_paletteScheme);
}

std::optional<ColorScheme> ColorSchemeMonitor::fromPortalValue(const QVariant& value)
{
    bool ok = false;
    const uint preference = unwrapped(value).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    switch (preference) {
    case 1:
        return ColorScheme::Dark;
    case 2:
        return ColorScheme::Light;
    default:
        return std::nullopt;
    }
}

ColorScheme ColorSchemeMonitor::fromPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness()
        ? ColorScheme::Dark
        : ColorScheme::Light;
}

void ColorSchemeMonitor::readPortal()
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(PortalService, PortalPath, PortalInterface, QStringLiteral("Read"));
    call << AppearanceGroup << ColorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        if (!reply.isError())
            setPortalPreference(fromPortalValue(reply.argumentAt(0)));
        finished->deleteLater();
    });
}

void ColorSchemeMonitor::portalSettingChanged(
    const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group == AppearanceGroup && key == ColorSchemeKey)
        setPortalPreference(fromPortalValue(value.variant()));
}

void ColorSchemeMonitor::setPortalPreference(std::optional<ColorScheme> preference)
{
    const ColorScheme before = scheme();
    m_portalPreference = preference;
    if (scheme() != before)
        Q_EMIT schemeChanged(scheme());
}
