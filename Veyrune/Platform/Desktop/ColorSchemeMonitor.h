#pragma once

#include "ColorScheme.h"

#include <QDBusVariant>
#include <QObject>
#include <QVariant>

#include <optional>

class QPalette;

// The desktop's light or dark preference, followed live. The freedesktop
// settings portal ("org.freedesktop.appearance" "color-scheme") says it on
// GNOME, KDE and most others; where it does not answer or states no
// preference, the lightness of the desktop's palette decides.
class ColorSchemeMonitor : public QObject
{
    Q_OBJECT

public:
    // desktopPalette: the palette the desktop gave the program, before any of ours.
    explicit ColorSchemeMonitor(const QPalette& desktopPalette, QObject* parent = nullptr);

    ColorScheme scheme() const;

    // The portal's "color-scheme" value: 1 prefers dark, 2 prefers light, and
    // anything else (0 is "no preference") leaves the choice to the palette.
    static std::optional<ColorScheme> fromPortalValue(const QVariant& value);
    static ColorScheme fromPalette(const QPalette& palette);

Q_SIGNALS:
    void schemeChanged(ColorScheme scheme);

private Q_SLOTS:
    // The portal's "SettingChanged" signal; a slot because Qt DBus connects by signature.
    void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void readPortal();
    void setPortalPreference(std::optional<ColorScheme> preference);

    ColorScheme m_paletteScheme;
    std::optional<ColorScheme> m_portalPreference;
};
