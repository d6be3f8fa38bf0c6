#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

// Lays small widgets (chips) out from left to right at their size hints and
// wraps onto a new row when the next one would pass the right edge, as words
// wrap in a paragraph. Rows are left-aligned and chips top-aligned in their
// row; one spacing serves between chips and between rows. A chip wider than
// the width sits alone on its row, narrowed to the width as far as its least
// size allows (a chip that cuts its long name short).
class ChipFlowLayout : public QLayout
{
public:
    explicit ChipFlowLayout(int spacing, QWidget* parent = nullptr);
    ~ChipFlowLayout() override;

    struct Arrangement
    {
        QSize size; // the widest row (trailing spacing not counted) by the rows' total height
        QList<QRect> frames; // per chip, relative to the top-left corner
    };
    // The rows for chips of `sizes` in `width`.
    static Arrangement arrange(const QList<QSize>& sizes, int width, int spacing);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Every chip on one row.
    QSize sizeHint() const override;
    // The widest least size of a chip, and the tallest chip.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> visibleItems() const;
    QList<QSize> chipSizes() const;
    QSize withMargins(QSize size) const;

    QList<QLayoutItem*> m_items;
};
