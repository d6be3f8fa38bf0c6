#pragma once

#include <QAbstractItemView>
#include <QList>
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
    QRect rect; // where it shows: in the widget, or in a scroll area's viewport
    QString name; // the words, or what the mark is ("priority dot")

    static PaintedMark text(const QRect& rect, const QString& words) { return { Kind::text, rect, words }; }
    static PaintedMark mark(const QRect& rect, const QString& what) { return { Kind::mark, rect, what }; }
};

// A widget that paints such words and marks (a list's rows, a calendar's
// blocks), for the checks to find.
class PaintedMarks
{
public:
    virtual ~PaintedMarks() = default;
    // Everything it paints now, in its coordinates (its viewport's for a scroll area).
    virtual QList<PaintedMark> paintedMarks() const = 0;

    // A list's: what `marksOf` gives for each of `view`'s rows.
    template <typename MarksOf>
    static QList<PaintedMark> ofRows(const QAbstractItemView& view, const MarksOf& marksOf)
    {
        QList<PaintedMark> shown;
        if (const QAbstractItemModel* model = view.model())
            for (int row = 0; row < model->rowCount(view.rootIndex()); ++row)
                shown += marksOf(model->index(row, 0, view.rootIndex()));
        return shown;
    }

protected:
    PaintedMarks() = default;
    PaintedMarks(const PaintedMarks&) = default;
    PaintedMarks& operator=(const PaintedMarks&) = default;
};
