#include "ElidingLabel.h"

#include <QEvent>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

ElidingLabel::ElidingLabel(const QString& name, int mostWidth, QWidget* parent)
    : QLabel(name, parent)
    , m_name(name)
    , m_mostWidth(mostWidth)
{
    setTextFormat(Qt::PlainText);
    setAccessibleName(name);
    // Given more room than it asks for, the name takes it and shows more of itself.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidingLabel::setName(const QString& name)
{
    m_name = name;
    setAccessibleName(name);
    showFitting();
    updateGeometry();
}

QSize ElidingLabel::sizeHint() const
{
    const int margins = contentsMargins().left() + contentsMargins().right();
    return { std::min(margins + wholeWidth(), m_mostWidth), QLabel::sizeHint().height() };
}

QSize ElidingLabel::minimumSizeHint() const
{
    const int margins = contentsMargins().left() + contentsMargins().right();
    return { margins + fontMetrics().horizontalAdvance(QStringLiteral("…")),
        QLabel::minimumSizeHint().height() };
}

void ElidingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showFitting();
}

void ElidingLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        showFitting();
}

// Measured to the fraction and rounded up, so a name given the room it asked for is never cut.
int ElidingLabel::wholeWidth() const
{
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_name)));
}

void ElidingLabel::showFitting()
{
    const int room = contentsRect().width();
    const QString shown
        = room >= wholeWidth() ? m_name : fontMetrics().elidedText(m_name, Qt::ElideRight, room);
    if (shown != text())
        setText(shown);
    setToolTip(shown == m_name ? QString() : m_name);
}
