#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// Where a linked application's window goes when an item's applications are
// opened: "previous" (where it opens) or one of 23 snap positions of a
// display. Raw values are stored in the app references' "windowLayout" and
// compared exactly; events and appointments use the same table.
struct WindowPosition
{
    QString rawValue;
    QString displayName;
    // The menu's groups in all(): 1 previous and full screen, 2 columns, 3 rows, 4 corners.
    int group = 1;
    // The part of the display it covers, in fractions from the top left; empty for "previous".
    QRectF area;

    // The 24 positions in menu order.
    static const QList<WindowPosition>& all();
    // The same 24 grouped side by side, as a participant's view of a shared
    // goal lists them: previous and full screen; the left and the right
    // columns, each narrowest first; the top and the bottom rows; the middle
    // column and row; the corners. `group` numbers these seven groups.
    static const QList<WindowPosition>& bySide();
    static std::optional<WindowPosition> find(const QString& rawValue);
    // The display name, or "Unknown" for a value outside the table.
    static QString nameOf(const QString& rawValue);
    // What a preview of a value outside the table (compared exactly, case
    // included, "previous" among them) shows: the whole display, as the
    // habit screen draws it, or nothing, as the other screens do.
    enum class Unlisted { fillsDisplay, showsNothing };
    // The part of `bounds` a preview fills for the value: its snap position's
    // share, all of `bounds` for "fullScreen", and for any other value what
    // `unlisted` says (an empty rectangle for nothing).
    static QRectF snapShape(
        const QString& rawValue, const QRectF& bounds, Unlisted unlisted = Unlisted::fillsDisplay);
};
