#pragma once

#include <QDate>
#include <QList>

// The day columns that the time grid and its header share: the hour labels'
// gutter on the left, a margin on the right, and equal columns between.
struct GridColumns
{
    static constexpr double gutter = 68;
    static constexpr double margin = 8;

    QList<QDate> days;
    double width = 0;

    double columnWidth() const;
    double left(qsizetype column) const { return gutter + column * columnWidth(); }
    // The column under an x, or -1 outside every column.
    qsizetype columnAt(double x) const;
};
