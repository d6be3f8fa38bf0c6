#include "TickBox.h"

#include "Veyrune/Theme/VeyruneStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int TextGap = 8;
} // namespace

TickBox::TickBox(const QString& text, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TickBox::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = text().isEmpty() ? 0 : TextGap + metrics.horizontalAdvance(text());
    return { BoxSide + textWidth + 2, std::max(BoxSide + 4, metrics.height() + 4) };
}

void TickBox::paintBox(
    QPainter& painter, const QRectF& box, const QPalette& palette, bool checked, bool focused)
{
    const QColor ink = palette.color(QPalette::WindowText);
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    if (checked) {
        QColor fill = ink;
        fill.setAlphaF(0.45f);
        painter.fillPath(shape, fill);
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
        painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    } else {
        QColor outline = ink;
        outline.setAlphaF(0.5f);
        painter.setPen(QPen(outline, 1.3));
        painter.drawPath(shape);
    }
    if (focused) {
        painter.setPen(QPen(VeyruneStyle::focusRing(palette), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(-1.5, -1.5, 1.5, 1.5), 5, 5);
    }
}

void TickBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1.5, (height() - BoxSide) / 2.0 + 0.5, BoxSide - 1, BoxSide - 1);
    paintBox(painter, box, palette(), isChecked(), hasFocus());
    if (!text().isEmpty()) {
        QColor textColor = palette().color(QPalette::WindowText);
        if (!isEnabled())
            textColor.setAlphaF(0.5f);
        painter.setPen(textColor);
        const QRect textRect = rect().adjusted(BoxSide + TextGap + 2, 0, 0, 0);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
            fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
    }
}
