#pragma once

#include <QColor>

class QPalette;

// The colours screens name by their role instead of by value, beside the
// text colours of TextStyle. A role's hue is shaded for where it is drawn,
// so it reads in the light and the dark scheme alike.
namespace ThemeColors {

enum class Role {
    Accent, // the palette's highlight: a symbol that stands for the program, a drop target
    Success, // done, on, allowed
    Warning, // a caution, something waiting or turned off
    Alert, // a removal, an unread count, a failure
    Premium, // what only administrators see
};

// A symbol, dot or edge in the role's hue, standing out at 3:1 from the
// palette's window and fields.
QColor mark(Role role, const QPalette& around);
// Words in the role's hue, reading at 4.5:1 on the palette's window and fields.
QColor text(Role role, const QPalette& around);
// A patch in the role's hue that onFill() words read on (4.5:1).
QColor fill(Role role, const QPalette& around);

// Words and symbols on a filled patch of a saturated hue, or on a picture
// or video darkened for them.
QColor onFill();
// The black of a shadow under a floating card, or of a veil over a picture, at `opacity`.
QColor shade(qreal opacity);
// The ground a picture or a video is shown on, in either scheme.
QColor mediaGround();
// The dark ground of a screen that covers the window while the program waits (the first sync).
QColor backdrop();
// The spinner turning on that ground: a teal that reads on it.
QColor waitingSpinner();
// Near-black or white, whichever reads better on `fill` (a calendar block, a timeline segment).
QColor inkOn(const QColor& fill);
// The button of a sign-in provider whose guidelines ask for black.
QColor providerBlack();

} // namespace ThemeColors
