#pragma once

#include "Veyrune/Theme/State/BackgroundImagePanel.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

class ImageCache;
class PanelLayers;
class StorageClient;
class ThemeManager;

// The background of a themed panel (the sidebar, a detail pane, a calendar
// panel), as a container the panel's content sits on: the theme's base fill,
// over it the panel's colours (one colour, or a top-to-bottom gradient
// through several, each at its opacity), and over those the panel's picture
// scaled to fill at its opacity. It repaints when the theme or this panel's
// background changes; while the picture loads, or when it cannot be loaded,
// the colours show alone.
class PanelBackgroundView : public QWidget
{
    Q_OBJECT

public:
    PanelBackgroundView(ThemeManager& theme, StorageClient& storage, ImageCache& cache,
        BackgroundImagePanel panel, QWidget* parent = nullptr);

    BackgroundImagePanel panel() const;
    // Follows another panel's settings from now on.
    void setPanel(BackgroundImagePanel panel);
    // The address the panel's picture is loaded from; empty without a picture.
    QUrl pictureAddress() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void reloadPicture();

    ThemeManager& m_theme;
    ImageCache& m_cache;
    PanelLayers* m_layers;
    QImage m_picture;
};
