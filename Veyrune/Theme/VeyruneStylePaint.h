#pragma once

#include <QRectF>
#include <QStyle>
#include <QStyleOption>

#include <optional>

class QPainter;
class QWidget;

// The faces VeyruneStyle paints apart from its choice of which to paint
// (VeyruneStyle.cpp): the buttons' looks and labels (VeyruneStyleButtons.cpp)
// and the controls that hold a value, fields, spin boxes and sliders
// (VeyruneStyleInputs.cpp).
namespace VeyruneStylePaint {

constexpr qreal ButtonRadius = 6;
constexpr qreal CardRadius = 8;
// Room round a card's own words, which start at its leading edge.
constexpr int CardPadX = 12;
constexpr int CardPadY = 6;
constexpr qreal RingWidth = 2;

inline QRectF inset(const QRect& rect, qreal by)
{
    return QRectF(rect).adjusted(by, by, -by, -by);
}

inline bool keyboardFocused(const QStyleOption& option)
{
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
}

void paintFilled(const QStyleOption& option, QPainter& painter, const QWidget* widget);
void paintTinted(const QStyleOption& option, QPainter& painter, const QWidget* widget);
void paintCard(const QStyleOption& option, QPainter& painter, const QWidget* widget);
bool leadsWithWords(const QWidget* widget);
void drawLeadingLabel(
    const QStyle& style, const QStyleOptionButton& button, QPainter& painter, const QWidget* widget);
std::optional<int> ownSymbolGap(const QStyleOptionButton& button, const QWidget* widget);
void drawSpacedLabel(
    const QStyle& style, const QStyleOptionButton& button, QPainter& painter, const QWidget* widget, int gap);

void paintField(const QStyleOption& option, QPainter& painter, bool fill);
void paintSpinButtons(
    const QStyleOptionSpinBox& box, QPainter& painter, const QStyle& style, const QWidget* widget);
void paintSlider(
    const QStyleOptionSlider& slider, QPainter& painter, const QStyle& style, const QWidget* widget);

} // namespace VeyruneStylePaint
