#include "ColorWell.h"

#include "Prompter.h"

#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QPainter>
#include <QPointer>

ColorWell::ColorWell(Prompter& prompter, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent)
    , m_prompter(prompter)
{
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { choose(); });
}

void ColorWell::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    setAccessibleDescription(color.name().toUpper());
    update();
}

QCoro::Task<void> ColorWell::choose()
{
    QPointer<ColorWell> self(this);
    const std::optional<QColor> picked = co_await m_prompter.pickColor(this, m_color, accessibleName());
    if (!self || !picked || !picked->isValid())
        co_return;
    setColor(*picked);
    Q_EMIT colorPicked(*picked);
}

void ColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc
        = QRectF(0, 0, Side, Side).translated(QRectF(rect()).center() - QPointF(Side, Side) / 2);
    const QColor ground = palette().color(QPalette::Window);
    // The edge stands out from the window at 3:1, so a colour near the ground still shows its well.
    painter.setPen(QPen(ReadableColor::track(ground, palette().color(QPalette::WindowText)), 1));
    painter.setBrush(m_color);
    painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    if (hasFocus()) {
        painter.setPen(QPen(VeyruneStyle::focusRing(palette()), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc.adjusted(-2, -2, 2, 2));
    }
}
