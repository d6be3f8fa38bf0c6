#pragma once

#include "BackgroundImagePanel.h"

#include <QString>

// The settings the theme lives in, with the defaults every reader uses.
namespace ThemeSettings {

inline const QString SelectedTheme = QStringLiteral("selectedTheme");
inline const QString InFocusEnabled = QStringLiteral("ui.inFocusEnabled");
inline const QString TextEditorGlowColorName = QStringLiteral("ui.textEditorGlowColorName");
inline const QString TextEditorGlowColorNames = QStringLiteral("ui.textEditorGlowColorNames");
inline const QString FocusBackgroundOpacity = QStringLiteral("ui.focusBackgroundOpacity");
inline const QString GlowOpacity = QStringLiteral("ui.glowOpacity");
inline const QString ProfilePictureURL = QStringLiteral("profile.profilePictureURL");

inline const QString DefaultTheme = QStringLiteral("classic");
constexpr bool DefaultInFocusEnabled = true;
inline const QString DefaultGlowColorName = QStringLiteral("blue");
inline const QString DefaultGlowColorNames = QStringLiteral("blue,purple,pink,orange");
constexpr double DefaultFocusBackgroundOpacity = 0.7;
constexpr double DefaultGlowOpacity = 0.8;
constexpr double DefaultImageOpacity = 0.5;

// A panel's three settings: its colour list (JSON text), picture path and picture opacity.
struct PanelKeys
{
    QString colors;
    QString imageURL;
    QString imageOpacity;
};
PanelKeys panelKeys(BackgroundImagePanel panel);

} // namespace ThemeSettings
