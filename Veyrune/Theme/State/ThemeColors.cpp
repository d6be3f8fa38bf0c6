#include "ThemeColors.h"

#include "ReadableColor.h"

#include <QPalette>

namespace ThemeColors {

namespace {

const QColor White(0xff, 0xff, 0xff);
const QColor Black(0x00, 0x00, 0x00);
const QColor NearBlack(0x1c, 0x1c, 0x1e);

// Each role's hue as it stands on a light page.
QColor hue(Role role, const QPalette& around)
{
    switch (role) {
    case Role::Accent:
        return around.color(QPalette::Highlight);
    case Role::Success:
        return QColor(0x1f, 0x8a, 0x3b);
    case Role::Warning:
        return QColor(0xc2, 0x6a, 0x00);
    case Role::Alert:
        return QColor(0xc6, 0x28, 0x28);
    case Role::Premium:
        return QColor(0xc9, 0x9a, 0x06);
    }
    return around.color(QPalette::Highlight);
}

} // namespace

QColor mark(Role role, const QPalette& around)
{
    return ReadableColor::mark(hue(role, around), around);
}

QColor text(Role role, const QPalette& around)
{
    return ReadableColor::text(hue(role, around), around);
}

QColor fill(Role role, const QPalette& around)
{
    return ReadableColor::against(hue(role, around), White);
}

QColor onFill()
{
    return White;
}

QColor shade(qreal opacity)
{
    QColor veil = Black;
    veil.setAlphaF(float(opacity));
    return veil;
}

QColor mediaGround()
{
    return Black;
}

QColor backdrop()
{
    return QColor(0x1b, 0x1b, 0x1b);
}

QColor waitingSpinner()
{
    return QColor(0x20, 0xa2, 0xa2);
}

QColor inkOn(const QColor& fill)
{
    return ReadableColor::contrast(White, fill) >= ReadableColor::contrast(NearBlack, fill) ? White
                                                                                            : NearBlack;
}

QColor providerBlack()
{
    return Black;
}

} // namespace ThemeColors
