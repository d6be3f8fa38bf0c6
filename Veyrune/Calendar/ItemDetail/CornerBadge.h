#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;

// A count on a red dot standing out past the top right corner of a button's
// symbol. It is drawn over the sheet rather than inside the button, so the
// symbol keeps its full size and the dot may reach beyond the button's edge;
// it follows the button as the sheet's layout moves it, and goes with it.
class CornerBadge : public QWidget
{
    Q_OBJECT

public:
    // Stands on `surface`, an ancestor of `anchor` that does not clip the dot.
    CornerBadge(QAbstractButton& anchor, QWidget& surface);

    // Hidden while the count is below 1.
    void setCount(int count);
    int count() const { return m_count; }
    // Where the button's symbol stands, in the surface's coordinates.
    QRect symbolRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QAbstractButton> m_anchor;
    int m_count = 0;
};
