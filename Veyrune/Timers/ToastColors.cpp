#include "ToastColors.h"

#include "Veyrune/Theme/State/ColorNames.h"

namespace ToastColors {

QColor background(const PomodoroToastLook& look)
{
    return ColorNames::colorFromHex(look.backgroundColor).value_or(QColor::fromRgbF(0.118f, 0.227f, 0.541f));
}

QColor text(const PomodoroToastLook& look)
{
    return ColorNames::colorFromHex(look.textColor).value_or(QColor(Qt::white));
}

} // namespace ToastColors
