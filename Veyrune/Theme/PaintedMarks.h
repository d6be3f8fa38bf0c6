#pragma once

#include <QList>
#include <QModelIndex>
#include <QRect>
#include <QString>

// What a delegate paints that a person must tell from what it sits on: the
// words of a row and of its buttons, and the marks beside them (a symbol, a
// dot, a check box's box, the empty end of a track). A painted row is no
// widget, so its view says where each shows; the screens' contrast checks
// measure the rendered pixels there, as they do for labels and symbols.
struct PaintedMark
{
    // Words are held to 4.5:1 (3:1 when large), marks to 3:1.
    enum class Kind { text, largeText, mark };

    Kind kind = Kind::mark;
    QRect rect; // where the row shows it: in the row's option rect, or the view's viewport
    QString name; // the words, or what the mark is ("priority dot")

    static PaintedMark text(const QRect& rect, const QString& words) { return { Kind::text, rect, words }; }
    static PaintedMark mark(const QRect& rect, const QString& what) { return { Kind::mark, rect, what }; }
};

// An item view whose rows are painted, for the checks to find.
class PaintedMarks
{
public:
    virtual ~PaintedMarks() = default;
    // What the row at `index` shows, in the viewport's coordinates.
    virtual QList<PaintedMark> marksOf(const QModelIndex& index) const = 0;

protected:
    PaintedMarks() = default;
    PaintedMarks(const PaintedMarks&) = default;
    PaintedMarks& operator=(const PaintedMarks&) = default;
};
