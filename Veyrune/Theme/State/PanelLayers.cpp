#include "PanelLayers.h"

#include "ColorNames.h"
#include "ProfilePics.h"
#include "ThemeManager.h"

#include "Veyrune/Platform/Backend/StorageClient.h"

#include <QUrlQuery>

namespace {
const ImageTransform PanelPicture { 1200, 800, 80 };

QColor withOpacity(const ColorWithOpacity& entry)
{
    QColor color = ColorNames::colorFromName(entry.colorName);
    color.setAlphaF(float(qBound(0.0, entry.opacity, 1.0)));
    return color;
}
} // namespace

PanelLayers::PanelLayers(
    ThemeManager& theme, StorageClient& storage, BackgroundImagePanel panel, QObject* parent)
    : QObject(parent)
    , m_theme(theme)
    , m_storage(storage)
    , m_panel(panel)
{
    connect(&theme, &ThemeManager::panelBackgroundChanged, this, [this](BackgroundImagePanel changed) {
        if (changed == m_panel)
            read();
    });
    read();
}

void PanelLayers::setPanel(BackgroundImagePanel panel)
{
    if (panel == m_panel)
        return;
    m_panel = panel;
    read();
}

void PanelLayers::read()
{
    const ThemeManager::PanelBackground& background = m_theme.panelBackground(m_panel);
    QList<QColor> colors;
    colors.reserve(background.colors.size());
    for (const ColorWithOpacity& entry : background.colors)
        colors.append(withOpacity(entry));
    const double opacity = qBound(0.0, background.imageOpacity, 1.0);
    if (colors != m_colors || opacity != m_pictureOpacity) {
        m_colors = std::move(colors);
        m_pictureOpacity = opacity;
        Q_EMIT changed();
    }

    const QUrl address
        = background.imageURL && !background.imageURL->isEmpty() ? addressOf(*background.imageURL) : QUrl();
    // The same path set again renews the refresh id, so it is a new address too.
    if (address != m_pictureAddress) {
        m_pictureAddress = address;
        Q_EMIT pictureAddressChanged();
    }
}

QUrl PanelLayers::addressOf(const QString& path) const
{
    QUrl address = m_storage.publicUrl(ProfilePics::Bucket, path, PanelPicture);
    if (!address.isValid() || address.isEmpty())
        return {};
    // The refresh id tells a replaced picture under the same path from the old one.
    QUrlQuery query(address);
    query.addQueryItem(QStringLiteral("v"),
        m_theme.panelBackground(m_panel).refreshID.toString(QUuid::WithoutBraces).toUpper());
    address.setQuery(query);
    return address;
}
