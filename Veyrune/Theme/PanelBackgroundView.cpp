#include "PanelBackgroundView.h"

#include "State/ColorNames.h"
#include "State/ImageCache.h"
#include "State/ProfilePics.h"
#include "State/ThemeManager.h"

#include "Veyrune/Platform/Backend/StorageClient.h"

#include <QPainter>
#include <QPointer>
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

PanelBackgroundView::PanelBackgroundView(ThemeManager& theme, StorageClient& storage, ImageCache& cache,
    BackgroundImagePanel panel, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_storage(storage)
    , m_cache(cache)
    , m_panel(panel)
{
    connect(&theme, &ThemeManager::themeChanged, this, qOverload<>(&QWidget::update));
    connect(&theme, &ThemeManager::panelBackgroundChanged, this, [this](BackgroundImagePanel changed) {
        if (changed == m_panel)
            reloadPicture();
    });
    reloadPicture();
}

QUrl PanelBackgroundView::pictureAddress() const
{
    return m_pictureAddress;
}

void PanelBackgroundView::reloadPicture()
{
    const ThemeManager::PanelBackground& background = m_theme.panelBackground(m_panel);
    QUrl address;
    if (background.imageURL && !background.imageURL->isEmpty()) {
        address = m_storage.publicUrl(ProfilePics::Bucket, *background.imageURL, PanelPicture);
        // The refresh id tells a replaced picture under the same path from the old one.
        QUrlQuery query(address);
        query.addQueryItem(QStringLiteral("v"), background.refreshID.toString(QUuid::WithoutBraces));
        address.setQuery(query);
    }
    if (address != m_pictureAddress) {
        m_pictureAddress = address;
        m_picture = {};
        if (!address.isEmpty()) {
            [](QPointer<PanelBackgroundView> self, ImageCache& cache, QUrl address) -> QCoro::Task<void> {
                const std::optional<QImage> picture = co_await cache.image(address);
                if (!self || self->m_pictureAddress != address || !picture)
                    co_return;
                self->m_picture = *picture;
                self->update();
            }(this, m_cache, address);
        }
    }
    update();
}

void PanelBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF area = rect();
    painter.fillRect(area, VeyruneThemes::backgroundColor(m_theme.theme(), palette()));

    const ThemeManager::PanelBackground& background = m_theme.panelBackground(m_panel);
    if (background.colors.size() == 1) {
        painter.fillRect(area, withOpacity(background.colors.constFirst()));
    } else if (background.colors.size() > 1) {
        QLinearGradient gradient(area.topLeft(), area.bottomLeft());
        const qsizetype last = background.colors.size() - 1;
        for (qsizetype i = 0; i <= last; ++i)
            gradient.setColorAt(double(i) / double(last), withOpacity(background.colors[i]));
        painter.fillRect(area, gradient);
    }

    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(qBound(0.0, background.imageOpacity, 1.0));
        const QSizeF scaled = QSizeF(m_picture.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(
            QRectF(area.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), m_picture);
    }
}
