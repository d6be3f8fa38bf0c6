#pragma once

#include <QImage>
#include <QStringList>

class QWidget;

// What every screen owes its users, checked on the screen as shown: each
// control a user can reach or press has a name on the accessibility bus, and
// its texts and control edges stand out from what they are painted on.
namespace ScreenChecks {

// The controls under `root` (focusable, or offering press, toggle or menu
// actions) and the progress bars that the accessibility bus announces
// without a name, each as
// "role at path" for the failure message.
QStringList unnamedControls(QWidget& root);

// The controls under `root` that paint a text (a date, a count, a running
// time, a chip's words) which is in none of their accessible name, value and
// description (or those of the parts inside it), so a screen reader cannot
// read what the screen shows: "role at path: text". Lists, text areas and
// painted views, whose texts are their rows, their value and their items,
// are left to their own checks. A label whose name was set apart from its
// text (a figure named by its caption) is held to the same.
QStringList untoldValues(QWidget& root);

// Tab walked round the shown `root` from its first control: each control
// where Tab keeps the focus (a trap: a field that types the tab instead),
// and each control that Tab never reaches.
QStringList tabTraps(QWidget& root);

// The shown date and time editors under `root` whose display carries seconds,
// which no time a person reads here does: "name (class): format".
QStringList editorsShowingSeconds(QWidget& root);

// WCAG 2 bars: 4.5:1 for text, 3:1 for large text and for the edges of controls.
inline constexpr double TextRatio = 4.5;
inline constexpr double LargeTextRatio = 3.0;
inline constexpr double EdgeRatio = 3.0;

// Measured in `picture`, the rendering of `root` at `pixelRatio` with root's
// top left at `origin` (in the picture's logical pixels): the visible labels
// whose text falls below its bar against the label's own background, and so
// the words of push and tool buttons and the hints of empty text fields, the
// texts a painted list says it draws there, the marks a user must see
// (symbols, toolbar buttons, dots, check boxes, small painted controls) that do not reach 3:1
// against what they sit on, the framed fields (text fields and areas, spin
// and combo boxes) whose outline does not stand out at 3:1 from the page or
// card round them, and the progress bars whose track does not stand out from
// the page around it.
// Each failure names the widget and the measured ratio.
QStringList lowContrast(QWidget& root, const QImage& picture, qreal pixelRatio, QPoint origin);

// The strongest contrast against `ground` of any pixel in `area` of `picture`
// (in its device pixels): whether an edge or a text in that area stands out at all.
double strongestContrast(const QImage& picture, const QRect& area, const QColor& ground);

} // namespace ScreenChecks
