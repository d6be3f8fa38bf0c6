#include "Chromeless.h"

#include <QPalette>
#include <QWidget>

namespace Chromeless {

void apply(QWidget& input)
{
    QPalette palette = input.palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Base, Qt::transparent);
    input.setPalette(palette);
    input.setAutoFillBackground(false);
    input.setAttribute(Qt::WA_MacShowFocusRect, false);
}

} // namespace Chromeless
