#pragma once

#include <QCheckBox>

// A check box for a name someone typed (a category, a tag): a long one is
// cut short with an ellipsis to fit its row instead of widening the column
// it stands in. The whole name stays its accessible name, and its tooltip
// while it is cut.
class ElidingCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit ElidingCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // The words as drawn at the present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int roomForText() const;
};
