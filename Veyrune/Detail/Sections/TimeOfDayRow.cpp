#include "TimeOfDayRow.h"

#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"

#include <QPainter>

namespace {

constexpr int markSize = 14;
constexpr int inset = 4;
constexpr int gap = 8;

} // namespace

TimeOfDayRow::TimeOfDayRow(const QString& text, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(text);
    setAccessibleName(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TimeOfDayRow::setMarkColor(const QColor& color)
{
    m_mark = color;
    update();
}

QSize TimeOfDayRow::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return { metrics.horizontalAdvance(text()) + gap + markSize + 2 * inset,
        std::max(metrics.height(), markSize) + 2 * inset };
}

void TimeOfDayRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(SectionLook::textTinted(*this, isDown() ? 0.12 : 0.06));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    const QRect area = rect().adjusted(inset, 0, -inset, 0);
    const QRect mark(area.right() - markSize + 1, area.center().y() - markSize / 2, markSize, markSize);
    painter.setPen(palette().color(QPalette::WindowText));
    // The words take the whole row unless the checkmark needs its end; the
    // tooltip and the spoken name keep words cut short by a wide font.
    const QRect words = isChecked() ? area.adjusted(0, 0, -(markSize + gap), 0) : area;
    painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter,
        fontMetrics().elidedText(text(), Qt::ElideRight, words.width()));
    if (isChecked()) {
        const QColor color = m_mark.isValid() ? m_mark : palette().color(QPalette::Highlight);
        Symbols::tinted(QStringLiteral("checkmark"), color).paint(&painter, mark);
    }
}

void TimeOfDayRow::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void TimeOfDayRow::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}
