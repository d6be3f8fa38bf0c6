#pragma once

class QWidget;

// Text inputs that sit on a themed panel: no background of their own, so the
// panel (or the focus fill the screen paints) shows through.
namespace Chromeless {
void apply(QWidget& input);
} // namespace Chromeless
