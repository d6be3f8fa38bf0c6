#pragma once

#include <QStringList>

#include <functional>

class QWidget;

// The texts a widget paints, as its paint events hand them to the painter
// (after eliding and without mnemonics' ampersands), so a check can hold
// them against what the widget tells the accessibility bus.
namespace PaintedTexts {

// What `widget` paints itself, followed by what each shown child paints
// where `paintsForIt` holds for the child (and so on down).
QStringList of(QWidget& widget, const std::function<bool(const QWidget& child)>& paintsForIt);

} // namespace PaintedTexts
