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
    // The half turn of a chevron that opens and closes something: a spring of
    // response 0.3 s and damping fraction 0.8, settled within 0.6 s.
    static SpringTurn* chevron(QObject* parent);

    qreal degrees() const { return m_degrees; }
    void turnTo(qreal degrees);

Q_SIGNALS:
    void turned();

private:
    QVariantAnimation* m_spring;
    qreal m_degrees = 0;
};
