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
    // `name` prefixes the buttons' object names ("targetPlus") and names them for assistive tools.
    AmountStepper(const QString& name, const QString& spokenName, QWidget* parent = nullptr);

    void setValue(qint64 value);

Q_SIGNALS:
    // +1 for plus, -1 for minus.
    void stepped(int direction);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_value;
};
