#pragma once

#include <QAbstractButton>

#include <QCoro/QCoroTask>

class Prompter;

// A colour shown as a small round well that opens the colour chooser when
// pressed (click, Space or Return). The chosen colour is shown at once and
// announced; a cancelled choice changes nothing. Its accessible name says
// whose colour it is.
class ColorWell : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int Side = 22;

    ColorWell(Prompter& prompter, const QString& accessibleName, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QSize sizeHint() const override { return { Side + 8, Side + 4 }; }

Q_SIGNALS:
    void colorPicked(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> choose();

    Prompter& m_prompter;
    QColor m_color;
};
