#include "PainterTexts.h"

#include "PainterStyle.h"

namespace CalendarPainter {

const QStaticText& noText()
{
    static const QStaticText empty;
    return empty;
}

Texts Texts::of(const QFont& base, Look look)
{
    const Style style = styleOf(look);
    const QFont::Weight weight = look == Look::DayBlock ? QFont::DemiBold
        : look == Look::WeekBlock                       ? QFont::Medium
                                                        : QFont::Normal;
    // A month's chips are set a size below a week's, so that a day's cell holds more of them.
    const QFont title
        = look == Look::MonthChip ? TextStyle::smallest(base) : TextStyle::font(style.title, weight, base);
    const QFont detail
        = look == Look::WeekBlock ? TextStyle::smallest(base) : TextStyle::font(style.detail, base);
    return { look, title, detail, QFontMetricsF(title), QFontMetricsF(detail) };
}

} // namespace CalendarPainter
