#pragma once

#include <QToolButton>

// A row that leads out of the program (a web link, directions): a symbol and
// words in blue on a faint blue patch, and the arrow that says it opens
// elsewhere at its trailing end.
class LinkRowButton : public QToolButton
{
    Q_OBJECT

public:
    LinkRowButton(const QString& objectName, QWidget* parent = nullptr);

    // The leading symbol's name; the words are the button's text.
    void setSymbol(const QString& symbol);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
};
