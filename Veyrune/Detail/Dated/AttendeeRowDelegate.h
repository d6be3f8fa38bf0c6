#pragma once

#include "Veyrune/Theme/PaintedRowDelegate.h"

// Draws a row of an AttendeeListModel as a card of a grid whose columns are
// at least 280 wide: the attendee's name with their reply's badge beside it,
// their address and phone, two lines of their note, and a line of the reply
// buttons the user may press (Accept, Decline, Reset) with the trash at its end.
class AttendeeRowDelegate : public PaintedRowDelegate
{
    Q_OBJECT

public:
    // The buttons of a row; the texts are read, not pressed (NoPart).
    enum class Part { none = NoPart, accept, decline, reset, remove };

    using PaintedRowDelegate::PaintedRowDelegate;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QList<PaintedRowDelegate::Part> parts(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString rowDescription(const QModelIndex& index) const override;
    // The buttons' words.
    QList<PaintedMark> marks(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // How many columns of cards a list of this width shows.
    static int columns(int listWidth);

    // The reply a button gives ("attending" …); empty for Remove.
    static QString replyOf(Part part);
};
