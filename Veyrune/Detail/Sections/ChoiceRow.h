#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMargins>

// One choice of a popover's list (a time of day, a window layout): its words
// from the leading edge, wrapped onto a second line where the popover is too
// narrow for them, and, while it is the chosen one, a checkmark at the
// trailing edge in the theme's colour. A plain row: only a light tint while
// hovered, focused or pressed tells it is a button.
class ChoiceRow : public QAbstractButton
{
    Q_OBJECT

public:
    ChoiceRow(const QString& text, QWidget* parent);

    void setMarkColor(const QColor& color);
    // The room round the words and the mark (4 on every side unless set).
    void setPadding(const QMargins& padding);
    // The chosen row's words in the mark's colour too, shaded to read as text.
    void setChosenWordsTinted(bool tinted);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Where the words go in a row of this size: all of it but the
    // checkmark's room while it shows.
    QRect wordsArea(const QRect& row) const;
    // The words as shown: a clock time keeps its AM or PM on its line.
    QString shownText() const;

    QColor m_mark;
    QMargins m_padding { 4, 4, 4, 4 };
    bool m_chosenWordsTinted = false;
};
