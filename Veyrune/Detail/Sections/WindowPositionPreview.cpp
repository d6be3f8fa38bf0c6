#include "WindowPositionPreview.h"

#include "Veyrune/Theme/TextStyle.h"

#include <QPainter>
#include <QPainterPath>

WindowPositionPreview::WindowPositionPreview(
    const QString& rawValue, WindowPosition::Unlisted unlisted, QWidget* parent)
    : QWidget(parent)
    , m_rawValue(rawValue)
    , m_unlisted(unlisted)
{
    setFixedSize(sizeHint());
    setAccessibleName(WindowPosition::nameOf(rawValue));
}

void WindowPositionPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    // The display is a faint plate of the secondary words' colour; the
    // position's shape on it is what reads.
    QColor display = TextStyle::color(TextStyle::Color::Secondary, palette());
    display.setAlphaF(0.1f);
    QPainterPath path;
    path.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.fillPath(path, display);
    QColor accent = palette().color(QPalette::Highlight);
    accent.setAlphaF(0.5f);
    painter.fillRect(WindowPosition::snapShape(m_rawValue, frame, m_unlisted), accent);
}
