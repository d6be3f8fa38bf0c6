#include "ChipFlowLayout.h"

#include <QWidget>

#include <algorithm>
#include <limits>

ChipFlowLayout::ChipFlowLayout(int spacing, QWidget* parent)
    : QLayout(parent)
{
    setSpacing(spacing);
}

ChipFlowLayout::~ChipFlowLayout()
{
    qDeleteAll(m_items);
}

ChipFlowLayout::Arrangement ChipFlowLayout::arrange(const QList<QSize>& sizes, int width, int spacing)
{
    Arrangement arrangement;
    int x = 0;
    int rowTop = 0;
    int rowHeight = 0;
    int widestRow = 0;
    for (const QSize& size : sizes) {
        // The first chip of a row stays on it, however wide.
        if (x > 0 && qint64(x) + size.width() > width) {
            rowTop += rowHeight + spacing;
            rowHeight = 0;
            x = 0;
        }
        arrangement.frames.append(QRect(QPoint(x, rowTop), size));
        rowHeight = qMax(rowHeight, size.height());
        x += size.width() + spacing;
        widestRow = qMax(widestRow, x - spacing);
    }
    arrangement.size = QSize(widestRow, rowTop + rowHeight);
    return arrangement;
}

void ChipFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* ChipFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

QList<QLayoutItem*> ChipFlowLayout::visibleItems() const
{
    QList<QLayoutItem*> visible;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            visible.append(item);
    }
    return visible;
}

QList<QSize> ChipFlowLayout::chipSizes() const
{
    QList<QSize> sizes;
    for (const QLayoutItem* item : visibleItems())
        sizes.append(item->sizeHint());
    return sizes;
}

QSize ChipFlowLayout::withMargins(QSize size) const
{
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

int ChipFlowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int available = width - margins.left() - margins.right();
    return withMargins(arrange(chipSizes(), available, spacing()).size).height();
}

QSize ChipFlowLayout::sizeHint() const
{
    return withMargins(arrange(chipSizes(), std::numeric_limits<int>::max(), spacing()).size);
}

QSize ChipFlowLayout::minimumSize() const
{
    QSize minimum;
    for (const QLayoutItem* item : visibleItems())
        minimum = minimum.expandedTo(QSize(item->minimumSize().width(), item->sizeHint().height()));
    return withMargins(minimum);
}

void ChipFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> items = visibleItems();
    const Arrangement arrangement = arrange(chipSizes(), area.width(), spacing());
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Only a chip alone on its row is wider than the row; it gives way down to its least width.
        QRect frame = arrangement.frames[i].translated(area.topLeft());
        frame.setWidth(std::max(std::min(frame.width(), area.width()), items[i]->minimumSize().width()));
        items[i]->setGeometry(frame);
    }
}
