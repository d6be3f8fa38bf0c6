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
    const QFont title = TextStyle::font(style.title, weight, base);
    const QFont detail
        = look == Look::WeekBlock ? TextStyle::smallest(base) : TextStyle::font(style.detail, base);
    return { look, title, detail, QFontMetricsF(title), QFontMetricsF(detail) };
}

} // namespace CalendarPainter
