#pragma once

#include <QDate>
#include <QList>

// The day columns that the time grid and its header share: the hour labels'
// gutter on the left and equal columns beside it. A day keeps a margin on its
// right; a week's columns run to the edge, the scroll bar standing beside the
// grid, not over it.
struct GridColumns
{
    static constexpr double gutter = 68;
    static constexpr double dayMargin = 8;

    QList<QDate> days;
    double width = 0;

    double margin() const { return days.size() == 1 ? dayMargin : 0; }
    double columnWidth() const;
    double left(qsizetype column) const { return gutter + column * columnWidth(); }
    // The column under an x, or -1 outside every column.
    qsizetype columnAt(double x) const;
};
