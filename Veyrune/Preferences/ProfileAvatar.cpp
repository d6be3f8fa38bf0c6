#include "ProfileAvatar.h"

#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QPainter>

ProfileAvatar::ProfileAvatar(ThemeManager& theme, int size, const QString& placeholder, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_size(size)
    , m_placeholder(placeholder)
    , m_ring(new BusyRing(QStringLiteral("Loading profile picture"), QColor(), size, this))
{
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("Profile picture"));
    m_ring->hide();
    connect(&theme, &ThemeManager::profilePictureChanged, this, &ProfileAvatar::showState);
}

void ProfileAvatar::setLoading(bool loading)
{
    m_loading = loading;
    showState();
}

// A picture already held stays shown while a new one is fetched.
void ProfileAvatar::showState()
{
    m_ring->setVisible(m_loading && m_theme.profilePictureImage().isNull());
    update();
}

void ProfileAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle = QRectF(rect());
    const QImage image = m_theme.profilePictureImage();
    if (image.isNull()) {
        if (m_ring->isVisible())
            return;
        Symbols::paint(
            painter, circle, m_placeholder, TextStyle::color(TextStyle::Color::Secondary, palette()));
        return;
    }
    CachedProfilePictureView::paintRound(painter, circle, image);
}
