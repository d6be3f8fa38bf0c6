#pragma once

#include <QEasingCurve>
#include <QObject>

class QVariantAnimation;

// A symbol's turn in degrees that springs to each new target along `curve`
// (SpringCurve), from wherever it stands, also halfway through a turn.
class SpringTurn : public QObject
{
    Q_OBJECT

public:
    SpringTurn(const QEasingCurve& curve, int durationMs, QObject* parent);

    qreal degrees() const { return m_degrees; }
    void turnTo(qreal degrees);

Q_SIGNALS:
    void turned();

private:
    QVariantAnimation* m_spring;
    qreal m_degrees = 0;
};
