#pragma once

#include "ProfileSaveQueue.h"
#include "SwatchDrag.h"

#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <array>

struct AppEnvironment;

// The Appearance tab's rules: the colour scheme and input switches, the
// focus glow, the four panels' backgrounds (a working copy of the theme's,
// taken when the tab is shown, changed together with the theme), the
// picture uploads and the one open "Visibility" section. Every background
// change sends the twelve background columns of the user's "users" row,
// one save at a time. Main thread only.
class AppearanceState : public QObject
{
    Q_OBJECT

public:
    using Panel = BackgroundImagePanel;
    using PanelBackground = ThemeManager::PanelBackground;

    static inline const QString ThemeKey = QStringLiteral("profile.theme");
    static inline const QString NaturalLanguageKey = QStringLiteral("profile.enableNaturalLanguageInput");
    static inline const QString ManualInputKey = QStringLiteral("profile.enableManualInput");

    explicit AppearanceState(AppEnvironment& env, QObject* parent = nullptr);

    // ---- scheme and input
    QString theme() const;
    void setTheme(const QString& value);
    bool setting(const QString& key) const;
    void setSetting(const QString& key, bool on);

    // ---- the one open Visibility section
    const std::optional<QString>& expandedSection() const { return m_expanded; }
    void expandSection(const QString& id);
    void collapseSection(const QString& id);

    // ---- focus glow
    QList<QColor> glowColors() const;
    // The chooser opens on the colour added last, blue at first.
    QColor newGlowColor() const { return m_newGlowColor; }
    void addGlowColor(const QColor& color);
    // The last colour stays: the list never becomes empty here.
    void removeGlowColor(int index);
    void moveGlowColor(int from, int to);
    double focusBackgroundOpacity() const;
    void setFocusBackgroundOpacity(double opacity);
    double glowOpacity() const;
    void setGlowOpacity(double opacity);

    // ---- panel backgrounds
    void loadBackgroundState();
    const PanelBackground& panel(Panel panel) const { return m_panels[std::size_t(panel)]; }
    static bool hasImage(const PanelBackground& background);
    void addColor(Panel panel, const QColor& color, double opacity);
    void removeColor(Panel panel, int index);
    void moveColor(Panel panel, int from, int to);
    void setColorOpacity(Panel panel, int index, double opacity);
    // The "Add Background Color" popover's picks, the four panels' alike:
    // the colour stays for the next addition, the opacity goes back to half.
    QColor newBackgroundColor() const { return m_newBackgroundColor; }
    void setNewBackgroundColor(const QColor& color) { m_newBackgroundColor = color; }
    double newBackgroundOpacity() const { return m_newBackgroundOpacity; }
    void setNewBackgroundOpacity(double opacity) { m_newBackgroundOpacity = opacity; }
    void addNewBackgroundColor(Panel panel);
    void removeImage(Panel panel);
    void setImageOpacity(Panel panel, double opacity);
    bool isUploading(Panel panel) const { return m_uploading[std::size_t(panel)]; }
    // Reads the chosen picture, stores it for the signed-in user and makes it
    // the panel's; a failure leaves the panel's picture as it was, and a
    // picture removed while the upload ran stays removed.
    QCoro::Task<void> uploadImage(Panel panel, QString path);

    // One swatch dragged at a time: SwatchDrag::GlowList or a panel's index.
    SwatchDrag& drag() { return m_drag; }
    // A drop on a swatch of `list`; moves the dragged swatch when it is of that list.
    void dropOn(int list, int index);

    // The twelve background columns of `user`'s row, from the working copy.
    UserUpdatePayload backgroundPayload(const QUuid& user) const;
    ProfileSaveQueue& saves() { return m_saves; }

Q_SIGNALS:
    void changed();

private:
    PanelBackground& edit(Panel panel) { return m_panels[std::size_t(panel)]; }
    void commitColors(Panel panel, QList<ColorWithOpacity> colors);
    void storeGlowColors(const QList<QColor>& colors);
    void saveProfilePreferences();

    AppEnvironment& m_env;
    std::optional<QString> m_expanded;
    std::array<PanelBackground, 4> m_panels;
    std::array<bool, 4> m_uploading {};
    // Moves on when a panel's picture is removed, so an upload that started
    // before knows it is no longer wanted.
    std::array<quint64, 4> m_imageGeneration {};
    SwatchDrag m_drag;
    QColor m_newGlowColor = ColorNames::colorFromName(QStringLiteral("blue"));
    QColor m_newBackgroundColor = ColorNames::colorFromName(QStringLiteral("blue"));
    double m_newBackgroundOpacity = 0.5;
    ProfileSaveQueue m_saves;
};
