#include "ProfileAvatar.h"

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
{
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("Profile picture"));
    connect(&theme, &ThemeManager::profilePictureChanged, this, qOverload<>(&QWidget::update));
}

void ProfileAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle = QRectF(rect());
    const QImage image = m_theme.profilePictureImage();
    if (image.isNull()) {
        Symbols::paint(
            painter, circle, m_placeholder, TextStyle::color(TextStyle::Color::Secondary, palette()));
        return;
    }
    CachedProfilePictureView::paintRound(painter, circle, image);
}
