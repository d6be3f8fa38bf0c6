#pragma once

#include <QPushButton>

// One example sentence of the sheet's templates, as a card that copies it into
// the title: its words wrap onto a second line and a longer sentence ends in
// an ellipsis there; an arrow stands at the trailing edge.
class ExampleRow : public QPushButton
{
    Q_OBJECT

public:
    explicit ExampleRow(const QString& sentence, QWidget* parent = nullptr);

    // The words as they are drawn: at most two lines at `width`, the second
    // cut with an ellipsis when the sentence goes on.
    QStringList shownLines(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The room the words have inside a row `width` wide.
    int wordsWidth(int width) const;
};
