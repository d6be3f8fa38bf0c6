#include "SpringTurn.h"

#include "SpringCurve.h"

#include <QVariantAnimation>

namespace {

constexpr int ChevronMilliseconds = 600;

} // namespace

SpringTurn::SpringTurn(const QEasingCurve& curve, int durationMs, QObject* parent)
    : QObject(parent)
    , m_spring(new QVariantAnimation(this))
{
    m_spring->setEasingCurve(curve);
    m_spring->setDuration(durationMs);
    connect(m_spring, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_degrees = value.toReal();
        Q_EMIT turned();
    });
}

void SpringTurn::turnTo(qreal degrees)
{
    const qreal target
        = m_spring->state() == QAbstractAnimation::Running ? m_spring->endValue().toReal() : m_degrees;
    if (qFuzzyCompare(target + 1, degrees + 1))
        return;
    m_spring->stop();
    m_spring->setStartValue(m_degrees);
    m_spring->setEndValue(degrees);
    m_spring->start();
}

SpringTurn* SpringTurn::chevron(QObject* parent)
{
    return new SpringTurn(SpringCurve::curve<300, 80, ChevronMilliseconds>(), ChevronMilliseconds, parent);
}
