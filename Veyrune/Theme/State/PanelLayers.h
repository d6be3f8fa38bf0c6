#pragma once

#include "BackgroundImagePanel.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QUrl>

class StorageClient;
class ThemeManager;

// What a themed panel draws over the theme's base fill, worked out from the
// panel's background settings whenever they change rather than on each
// paint: its colours resolved at their opacities (none, one flat colour, or
// the stops of a top-to-bottom gradient), and the address its picture is
// loaded from. A panel that stands for another while something else shows
// (the sidebar while the calendar is open) switches which settings it follows.
class PanelLayers : public QObject
{
    Q_OBJECT

public:
    PanelLayers(
        ThemeManager& theme, StorageClient& storage, BackgroundImagePanel panel, QObject* parent = nullptr);

    BackgroundImagePanel panel() const { return m_panel; }
    void setPanel(BackgroundImagePanel panel);

    // Top to bottom; empty when the panel has no colours of its own.
    const QList<QColor>& colors() const { return m_colors; }
    // Empty without a picture, or when none can be addressed.
    const QUrl& pictureAddress() const { return m_pictureAddress; }
    double pictureOpacity() const { return m_pictureOpacity; }

Q_SIGNALS:
    // The colours or the picture's opacity.
    void changed();
    void pictureAddressChanged();

private:
    void read();
    QUrl addressOf(const QString& path) const;

    ThemeManager& m_theme;
    StorageClient& m_storage;
    BackgroundImagePanel m_panel;
    QList<QColor> m_colors;
    QUrl m_pictureAddress;
    double m_pictureOpacity = 0.5;
};
