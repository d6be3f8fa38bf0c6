#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A whole number with a plus and a minus button beside it, in a capsule.
// It only shows the value and reports presses; its owner keeps the bounds.
class AmountStepper : public QWidget
{
    Q_OBJECT

public:
    enum class Look {
        // The quick log's stepper, where the desktop's own would stand.
        plain,
        // The amount box of a target, a time to complete and a plan: the amount
        // in a column of 32 with 8 after it, the buttons' 14-point symbols in
        // frames of 14, the whole padded 5 before, 16 after and 8 above and below.
        box,
    };

    // `name` prefixes the buttons' object names ("targetPlus") and names them for assistive tools.
    AmountStepper(
        const QString& name, const QString& spokenName, Look look = Look::plain, QWidget* parent = nullptr);

    // The capsule's wash of the text colour.
    double wash() const { return m_look == Look::box ? 0.06 : 0.07; }

    void setValue(qint64 value);

Q_SIGNALS:
    // +1 for plus, -1 for minus.
    void stepped(int direction);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    QLabel* m_value;
};
