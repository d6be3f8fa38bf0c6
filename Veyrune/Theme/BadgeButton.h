#pragma once

#include <QToolButton>

// A toolbar button whose symbol carries a count on a small red disc above
// and right of its centre (unread notes, pending invitations); no disc while
// the count is 0.
class BadgeButton : public QToolButton
{
    Q_OBJECT

public:
    BadgeButton(const QString& symbol, QWidget* parent = nullptr);

    void setCount(qint64 count);
    qint64 count() const { return m_count; }
    // The disc's least width and height, and how far its centre stands right
    // of and above the symbol's: 14 and 6 on the sidebar's buttons (the
    // default), 16 and 8 on an item's notes button. The disc widens with the
    // count.
    void setBadgeFrame(int minimumSide, int offset);
    int badgeSide() const { return m_minimumSide; }
    // Where the disc is drawn, in the button's coordinates; empty while the count is 0.
    QRectF badgeRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont countFont() const;
    QRectF badgeAround(QPointF symbolCentre) const;

    QString m_symbol;
    qint64 m_count = 0;
    int m_minimumSide = 14;
    int m_offset = 6;
};
