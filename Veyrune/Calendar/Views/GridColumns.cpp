#include "GridColumns.h"

#include <algorithm>
#include <cmath>

double GridColumns::columnWidth() const
{
    if (days.isEmpty())
        return 0;
    return std::max(0.0, width - gutter - margin()) / days.size();
}

qsizetype GridColumns::columnAt(double x) const
{
    const double column = columnWidth();
    if (column <= 0 || x < gutter)
        return -1;
    const auto index = qsizetype(std::floor((x - gutter) / column));
    return index < days.size() ? index : -1;
}
