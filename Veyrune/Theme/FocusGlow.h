#pragma once

#include "FocusPill.h"
#include "RotatingGlowView.h"

#include "Veyrune/Theme/State/ThemeManager.h"

// The rotating glow around a pill while its input has the focus and the
// theme's focus effect is on, following the theme's glow colours and opacity.
// `Input` is a text field or editor that reports focusChanged().
namespace FocusGlow {

template <typename Input>
RotatingGlowView* attach(ThemeManager& theme, FocusPill* pill, Input* input, qreal radius)
{
    auto* glow = new RotatingGlowView(pill->parentWidget());
    glow->setCornerRadius(radius);
    glow->follow(pill);
    const auto update = [&theme, glow, input] {
        glow->setColors(theme.textEditorGlowColors());
        glow->setGlowOpacity(theme.glowOpacity());
        glow->setActive(input->hasFocus() && theme.inFocusEnabled());
    };
    QObject::connect(input, &Input::focusChanged, glow, update);
    QObject::connect(&theme, &ThemeManager::focusEffectChanged, glow, update);
    update();
    return glow;
}

} // namespace FocusGlow
