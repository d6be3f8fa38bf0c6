#include "WindowPositionPreview.h"

#include "Veyrune/Platform/Desktop/WindowPosition.h"

#include <QPainter>
#include <QPainterPath>

WindowPositionPreview::WindowPositionPreview(const QString& rawValue, QWidget* parent)
    : QWidget(parent)
    , m_rawValue(rawValue)
{
    setFixedSize(sizeHint());
    setAccessibleName(WindowPosition::nameOf(rawValue));
}

void WindowPositionPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    QColor display = palette().color(QPalette::PlaceholderText);
    display.setAlphaF(0.15f);
    QPainterPath path;
    path.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.fillPath(path, display);
    const auto position = WindowPosition::find(m_rawValue);
    if (!position || position->area.isEmpty())
        return;
    const QRectF& area = position->area;
    QColor accent = palette().color(QPalette::Highlight);
    accent.setAlphaF(0.5f);
    painter.fillRect(QRectF(area.x() * frame.width(), area.y() * frame.height(), area.width() * frame.width(),
                         area.height() * frame.height()),
        accent);
}
