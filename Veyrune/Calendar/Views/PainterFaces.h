#pragma once

#include "PainterFace.h"

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QHash>
#include <QPalette>
#include <QRectF>

#include <utility>

class QEvent;

// The faces a view makes of its items when it lays them out.
namespace CalendarPainter {

// Makes the faces of one view's items in one look. Laid-out texts are kept
// from one layout to the next, so items that come back unchanged after a data
// change cost no text layout; a new font or palette starts afresh.
class Faces
{
public:
    explicit Faces(Look look);

    // Before a layout: the view's font and palette.
    void begin(const QFont& base, const QPalette& palette);
    const Texts& texts() const { return m_texts; }

    // A timed or all-day block; `timeText` shows where the block has room (a
    // day's block before its title, the others under it). On the grids an
    // item that started before `now` fades, and one that starts on `now`'s
    // day (in `now`'s zone) is outlined.
    Face block(
        const CalendarEventItem& item, const QRectF& rect, const QString& timeText, const QDateTime& now);
    // A sleep or unavailable band.
    Face period(const CalendarEventItem& item, const QRectF& rect);
    Face chip(const CalendarEventItem& item, const QRectF& rect, const ChipMark& mark);

private:
    struct TextKey
    {
        QString text;
        qint64 width;
        bool detail;
        friend bool operator==(const TextKey&, const TextKey&) = default;
        friend size_t qHash(const TextKey& key, size_t seed)
        {
            return qHashMulti(seed, key.text, key.width, key.detail);
        }
    };

    // A text laid out, with the layout that last showed it.
    struct LaidOut
    {
        QStaticText text;
        quint64 layout = 0;
    };

    QStaticText elided(const QString& text, double width, bool detail);
    void setTwoLineTitle(Face& face, const QString& title, double width, double height);
    QColor chipMark(const QColor& hue);

    Texts m_texts;
    QPalette m_palette;
    QColor m_cellGround;
    QHash<TextKey, LaidOut> m_laidOut;
    quint64 m_layout = 0;
    // The chips' dots by their items' colours, for the layout under way.
    QHash<quint64, std::pair<QColor, QColor>> m_chipMarks;
};

// Whether a widget's event changes what its faces look like (its font or palette).
bool changesFaces(const QEvent& event);
// The text colour on a fill of `fill` laid over the palette's base.
QColor inkOn(const QColor& fill, const QPalette& palette);

} // namespace CalendarPainter
