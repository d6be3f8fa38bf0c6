#pragma once

#include <QEasingCurve>
#include <QObject>

class QVariantAnimation;
class QWidget;

// How far a field's fill stands from its resting look (0) to its focused one
// (1). Eased, a change moves in and out over a fifth of a second; otherwise,
// or while its widget is hidden, it switches at once. Each step repaints the
// widget.
class EasedShare : public QObject
{
    Q_OBJECT

public:
    explicit EasedShare(QWidget& widget);

    // The program's ease for a change of look: in and out over a fifth of a second.
    static constexpr int Milliseconds = 200;
    static constexpr QEasingCurve::Type Curve = QEasingCurve::InOutQuad;

    void setEased(bool eased);
    bool isEased() const { return m_eased; }
    // Heads for `target`; nothing happens when it is already there or on its way.
    void moveTo(qreal target);
    qreal value() const { return m_value; }
    // In the middle of a move.
    bool isMoving() const;

private:
    QWidget& m_widget;
    QVariantAnimation* m_ease;
    bool m_eased = false;
    qreal m_value = 0;
};
