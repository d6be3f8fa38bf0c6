#pragma once

#include "Veyrune/Theme/CardLook.h"
#include "Veyrune/Theme/PaintedMarks.h"

#include "Veyrune/MainWindow/Sidebar/State/CardContent.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <utility>

// Draws the sidebar's rows: every kind's card (the leading symbol, the title
// with its sharing and step markers, the status pill, sync marker and level
// dots, a context line or description, the progress bar and the due label),
// the group titles of the goals view and the title rows of shared
// appointments. A selected card is outlined in the accent colour.
class CardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CardDelegate(QObject* parent = nullptr);

    void setLook(const CardLook& look)
    {
        m_look = look;
        m_estimate = 0;
        m_wrapped.clear();
        m_pieces.clear();
    }
    const CardLook& look() const { return m_look; }

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The height of a plain one-line card `width` wide, which rows not yet measured take (a list of
    // thousands works out the cards of a screenful).
    int estimatedHeight(int width) const;

    // The height of a card of this content drawn `width` wide.
    int cardHeight(const CardContent& card, int width) const;
    void paintCard(QPainter& painter, const QRect& rect, const CardContent& card, bool selected) const;
    // The words and marks the row at `index` drawn in `rect` shows, where it shows them.
    QList<PaintedMark> marks(const QRect& rect, const QModelIndex& index) const;
    // The help text of the mark at `at` on the row at `index` drawn in `rect`
    // (the sharing symbol's role, the pending symbol's "Pending sync"), and
    // where that mark is; none over anything else.
    std::optional<std::pair<QRect, QString>> helpAt(
        const QRect& rect, const QModelIndex& index, const QPoint& at) const;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // The lines a text was wrapped into, by its font, width, line limit and words.
    using WrappedLines = QHash<QString, QStringList>;

private:
    // What paintPiece() keeps a drawing of: a card's shape or a level's glow, of a size and colour.
    enum class Piece { card, selectedCard, glow };
    struct PieceKey
    {
        Piece piece = Piece::card;
        QRgb color = 0;
        QSize size;
        qreal ratio = 1;
        friend bool operator==(const PieceKey&, const PieceKey&) = default;
        friend size_t qHash(const PieceKey& key, size_t seed = 0)
        {
            return qHashMulti(
                seed, int(key.piece), key.color, key.size.width(), key.size.height(), key.ratio);
        }
    };
    using DrawPiece = std::function<void(QPainter&, const QRect&)>;
    // Paints what `draw` draws in `place` from a drawing kept by the piece, its colour, size and pixel ratio.
    void paintPiece(
        QPainter& painter, const QRect& place, Piece piece, QRgb color, const DrawPiece& draw) const;
    // The card's rounded fill and edge, outlined when selected.
    void drawShape(QPainter& painter, const QRect& card, bool selected) const;
    void paintShape(QPainter& painter, const QRect& card, bool selected) const;
    // The glow round a level's dot.
    void paintGlow(QPainter& painter, const QPointF& dotCenter, const QColor& color) const;
    // Most pieces kept before they are drawn again.
    static constexpr qsizetype PiecesKept = 64;

    CardLook m_look;
    mutable QHash<PieceKey, QImage> m_pieces;
    mutable WrappedLines m_wrapped;
    mutable int m_estimate = 0; // 0 until worked out for the look
};
