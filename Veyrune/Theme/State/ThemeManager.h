#pragma once

#include "BackgroundImagePanel.h"
#include "ColorWithOpacity.h"
#include "VeyruneTheme.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QUuid>

#include <optional>

class ImageCache;
class UserDefaults;

// The program's one holder of its look: the theme, the focus effect and glow
// of text inputs, the four panels' background colours and pictures, and the
// signed-in user's profile picture. It reads its settings once, when made;
// every change is announced by the signal of its group, so a widget repaints
// only what it shows.
//
// Setting a value publishes it for this run. A writer that wants it kept
// across restarts says so (Write::PublishAndStore) and the matching setting
// is written in the same step. The picture path setters always store.
class ThemeManager : public QObject
{
    Q_OBJECT

public:
    enum class Write { PublishOnly, PublishAndStore };

    struct PanelBackground
    {
        QList<ColorWithOpacity> colors;
        // An object path in the "Profile Pics" bucket; a stored empty text stays empty.
        std::optional<QString> imageURL;
        double imageOpacity = 0.5;
        // New whenever the path is set, also to the same text, so a replaced
        // picture under an unchanged path is told from the old one.
        QUuid refreshID;
    };

    // cache: the downloaded pictures, emptied when the profile picture changes.
    ThemeManager(UserDefaults& defaults, ImageCache& cache, QObject* parent = nullptr);

    VeyruneTheme theme() const { return m_theme; }
    void setTheme(VeyruneTheme theme, Write write);

    bool inFocusEnabled() const { return m_inFocusEnabled; }
    void setInFocusEnabled(bool enabled, Write write);
    QColor textEditorGlowColor() const { return m_textEditorGlowColor; }
    void setTextEditorGlowColor(const QColor& color, Write write);
    QList<QColor> textEditorGlowColors() const { return m_textEditorGlowColors; }
    void setTextEditorGlowColors(const QList<QColor>& colors, Write write);
    double focusBackgroundOpacity() const { return m_focusBackgroundOpacity; }
    void setFocusBackgroundOpacity(double opacity, Write write);
    double glowOpacity() const { return m_glowOpacity; }
    void setGlowOpacity(double opacity, Write write);

    const PanelBackground& panelBackground(BackgroundImagePanel panel) const;
    void setPanelBackgroundColors(
        BackgroundImagePanel panel, const QList<ColorWithOpacity>& colors, Write write);
    void setPanelBackgroundImageOpacity(BackgroundImagePanel panel, double opacity, Write write);
    // Publishes and stores the picture's path (none stores the empty text) and renews the refresh id.
    void setPanelBackgroundImageURL(BackgroundImagePanel panel, const std::optional<QString>& path);

    std::optional<QString> profilePictureURL() const { return m_profilePictureURL; }
    QUuid profilePictureRefreshID() const { return m_profilePictureRefreshID; }
    // When the path last changed (or the manager was made), in seconds since 1970.
    double profilePictureTimestamp() const { return m_profilePictureTimestamp; }
    // Publishes and stores the path, renews the refresh id and timestamp and
    // empties the picture cache, so every picture is fetched anew.
    void setProfilePictureURL(const std::optional<QString>& path);
    // The downloaded picture; a null image for none. Set by the account screens.
    QImage profilePictureImage() const { return m_profilePictureImage; }
    void setProfilePictureImage(const QImage& image);

    // True while a detail screen's description editor has the keyboard focus.
    bool descriptionFocused() const { return m_descriptionFocused; }
    void setDescriptionFocused(bool focused);

    // The colours of a comma-separated list, in order: known names and "#"
    // with six hexadecimal digits; blank pieces and unknown names are left out.
    static QList<QColor> parseGlowColorNames(const QString& text);
    // A panel's colour list from its stored JSON text; anything malformed is the empty list.
    static QList<ColorWithOpacity> decodeColors(const QString& text);
    static QString encodeColors(const QList<ColorWithOpacity>& colors);

Q_SIGNALS:
    void themeChanged(VeyruneTheme theme);
    // The switch, a glow colour or an opacity of the focus effect.
    void focusEffectChanged();
    void panelBackgroundChanged(BackgroundImagePanel panel);
    void profilePictureChanged();
    void descriptionFocusedChanged(bool focused);

private:
    void store(const QString& key, const QVariant& value, Write write);

    UserDefaults& m_defaults;
    ImageCache& m_cache;

    VeyruneTheme m_theme;
    bool m_inFocusEnabled;
    QColor m_textEditorGlowColor;
    QList<QColor> m_textEditorGlowColors;
    double m_focusBackgroundOpacity;
    double m_glowOpacity;
    QHash<BackgroundImagePanel, PanelBackground> m_panels;
    std::optional<QString> m_profilePictureURL;
    QUuid m_profilePictureRefreshID;
    double m_profilePictureTimestamp;
    QImage m_profilePictureImage;
    bool m_descriptionFocused = false;
};
