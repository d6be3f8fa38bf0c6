#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A count between a minus and a plus button ("− 3 +"). The owner keeps the
// count and its rules: it hears stepped(±1), decides, and shows what it then
// holds with setValue(). The buttons are named after the stepper ("interval"
// gives "intervalMinus", "intervalValue", "intervalPlus") and speak of what
// is counted ("Fewer weeks", "More weeks"). Without a value it is the two
// buttons alone.
class Stepper : public QWidget
{
    Q_OBJECT

public:
    enum class Look {
        plain, // the bare signs at the text's size
        discs, // filled discs with the signs cut out, at the title-3 size in the words' colour at 60 %,
               // around the count in the subheadline size
    };

    Stepper(const QString& name, const QString& what, QWidget* parent = nullptr);

    void setLook(Look look);

    void setValue(const QString& text);
    QString value() const;
    // Greys out the button that would leave the range, for owners that know it.
    void setLimits(bool canGoDown, bool canGoUp);

Q_SIGNALS:
    void stepped(int by);

protected:
    void changeEvent(QEvent* event) override;

private:
    QToolButton* button(const QString& name, const QString& action, int by);
    void updateIcons();

    QToolButton* m_minus;
    QLabel* m_value;
    QToolButton* m_plus;
    Look m_look = Look::plain;
};
