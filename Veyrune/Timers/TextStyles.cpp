#include "TextStyles.h"

#include <QApplication>

QFont styledFont(TextStyle style, const QFont& base)
{
    struct Shape
    {
        double scale;
        QFont::Weight weight;
    };
    const Shape shape = [style]() -> Shape {
        switch (style) {
        case TextStyle::Caption:
            return { 0.85, QFont::Normal };
        case TextStyle::Footnote:
            return { 0.9, QFont::Normal };
        case TextStyle::Subheadline:
            return { 0.95, QFont::Normal };
        case TextStyle::Body:
            return { 1.0, QFont::Normal };
        case TextStyle::Headline:
            return { 1.0, QFont::DemiBold };
        case TextStyle::Title3:
            return { 1.2, QFont::Normal };
        case TextStyle::Title2:
            return { 1.4, QFont::Normal };
        case TextStyle::Title:
            return { 1.7, QFont::Normal };
        }
        return { 1.0, QFont::Normal };
    }();
    QFont font = base;
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * shape.scale);
    else
        font.setPixelSize(qRound(base.pixelSize() * shape.scale));
    font.setWeight(shape.weight);
    return font;
}

QFont styledFont(TextStyle style)
{
    return styledFont(style, QApplication::font());
}
