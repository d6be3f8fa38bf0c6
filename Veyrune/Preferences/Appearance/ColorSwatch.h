#pragma once

#include <QAbstractButton>

class SwatchDrag;
class QToolButton;

// One colour of a list as a 40-point disc: clicking it says so, its badge
// (shown while the pointer is over it and no drag runs) or the Delete key
// removes it, and dragging it onto another swatch of the same list moves it
// there. Where a drag may land is SwatchDrag's rule.
class ColorSwatch : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int Side = 40;

    ColorSwatch(SwatchDrag& drag, int list, int index, const QColor& color, const QString& name,
        QWidget* parent = nullptr);

    QSize sizeHint() const override { return { Side + 8, Side + 8 }; }
    int index() const { return m_index; }
    QColor color() const { return m_color; }
    // The same entry with another colour or opacity: drawn again, in place.
    void setColor(const QColor& color, const QString& name);

Q_SIGNALS:
    void removeRequested(int index);
    // A swatch of this list was dropped here.
    void dropped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void startDrag();

    SwatchDrag& m_drag;
    int m_list;
    int m_index;
    QColor m_color;
    QToolButton* m_badge;
    QPoint m_pressedAt;
    bool m_hovering = false;
    bool m_dropTarget = false;
};

// The dashed "+" that adds a colour to a list.
class AddSwatchButton : public QAbstractButton
{
    Q_OBJECT

public:
    AddSwatchButton(const QString& accessibleName, QWidget* parent = nullptr);
    QSize sizeHint() const override { return { ColorSwatch::Side + 8, ColorSwatch::Side + 8 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Takes a swatch (or its row) out of its list at once and deletes it once
// the event at hand is done: it may be the swatch whose key removed it.
void retireSwatch(QWidget* widget);
