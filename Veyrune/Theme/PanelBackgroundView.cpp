#include "PanelBackgroundView.h"

#include "Veyrune/Theme/State/ImageCache.h"
#include "Veyrune/Theme/State/PanelLayers.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QPainter>
#include <QPointer>

PanelBackgroundView::PanelBackgroundView(ThemeManager& theme, StorageClient& storage, ImageCache& cache,
    BackgroundImagePanel panel, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_cache(cache)
    , m_layers(new PanelLayers(theme, storage, panel, this))
{
    connect(&theme, &ThemeManager::themeChanged, this, qOverload<>(&QWidget::update));
    connect(m_layers, &PanelLayers::changed, this, qOverload<>(&QWidget::update));
    connect(m_layers, &PanelLayers::pictureAddressChanged, this, &PanelBackgroundView::reloadPicture);
    reloadPicture();
}

BackgroundImagePanel PanelBackgroundView::panel() const
{
    return m_layers->panel();
}

void PanelBackgroundView::setPanel(BackgroundImagePanel panel)
{
    m_layers->setPanel(panel);
}

QUrl PanelBackgroundView::pictureAddress() const
{
    return m_layers->pictureAddress();
}

void PanelBackgroundView::reloadPicture()
{
    m_picture = {};
    const QUrl address = m_layers->pictureAddress();
    if (!address.isEmpty()) {
        [](QPointer<PanelBackgroundView> self, ImageCache& cache, QUrl address) -> QCoro::Task<void> {
            const std::optional<QImage> picture = co_await cache.image(address);
            if (!self || self->pictureAddress() != address || !picture)
                co_return;
            self->m_picture = *picture;
            self->update();
        }(this, m_cache, address);
    }
    update();
}

void PanelBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF area = rect();
    painter.fillRect(area, VeyruneThemes::backgroundColor(m_theme.theme(), palette()));

    const QList<QColor>& colors = m_layers->colors();
    if (colors.size() == 1) {
        painter.fillRect(area, colors.constFirst());
    } else if (colors.size() > 1) {
        QLinearGradient gradient(area.topLeft(), area.bottomLeft());
        const qsizetype last = colors.size() - 1;
        for (qsizetype i = 0; i <= last; ++i)
            gradient.setColorAt(double(i) / double(last), colors[i]);
        painter.fillRect(area, gradient);
    }

    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(m_layers->pictureOpacity());
        const QSizeF scaled = QSizeF(m_picture.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(
            QRectF(area.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), m_picture);
    }
}
