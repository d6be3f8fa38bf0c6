#pragma once

#include <QEasingCurve>

#include <cmath>

// A spring started at rest, of the given response (its period undamped, in
// milliseconds) and damping fraction (in percent), as the easing curve of an
// animation that lasts `DurationMs`: it passes its target a little when
// damped under 100 %, comes to it without passing at 100 %, and settles well
// within the animation's time.
namespace SpringCurve {

template <int ResponseMs, int DampingPercent, int DurationMs>
qreal progress(qreal at)
{
    static_assert(DampingPercent > 0 && DampingPercent <= 100, "an underdamped or critically damped spring");
    if (at >= 1)
        return 1;
    const double omega = 2 * M_PI / (ResponseMs / 1000.0);
    const double t = at * DurationMs / 1000.0;
    if constexpr (DampingPercent == 100)
        return 1 - (1 + omega * t) * std::exp(-omega * t);
    const double damping = DampingPercent / 100.0;
    const double decay = damping * omega;
    const double ringing = omega * std::sqrt(1 - damping * damping);
    return 1 - std::exp(-decay * t) * (std::cos(ringing * t) + decay / ringing * std::sin(ringing * t));
}

template <int ResponseMs, int DampingPercent, int DurationMs>
QEasingCurve curve()
{
    QEasingCurve made;
    made.setCustomType(&progress<ResponseMs, DampingPercent, DurationMs>);
    return made;
}

} // namespace SpringCurve
