#include "EasedShare.h"

#include <QVariantAnimation>
#include <QWidget>

EasedShare::EasedShare(QWidget& widget)
    : QObject(&widget)
    , m_widget(widget)
    , m_ease(new QVariantAnimation(this))
{
    m_ease->setDuration(Milliseconds);
    m_ease->setEasingCurve(Curve);
    connect(m_ease, &QVariantAnimation::valueChanged, this, [this](const QVariant& share) {
        m_value = share.toReal();
        m_widget.update();
    });
}

void EasedShare::setEased(bool eased)
{
    m_eased = eased;
    if (!eased && isMoving()) {
        const qreal target = m_ease->endValue().toReal();
        m_ease->stop();
        m_value = target;
        m_widget.update();
    }
}

bool EasedShare::isMoving() const
{
    return m_ease->state() == QAbstractAnimation::Running;
}

void EasedShare::moveTo(qreal target)
{
    const qreal heading = isMoving() ? m_ease->endValue().toReal() : m_value;
    if (qFuzzyCompare(heading + 1, target + 1))
        return;
    m_ease->stop();
    if (!m_eased || !m_widget.isVisible()) {
        m_value = target;
        m_widget.update();
        return;
    }
    m_ease->setStartValue(m_value);
    m_ease->setEndValue(target);
    m_ease->start();
}
