#pragma once

#include "Veyrune/Theme/PaintedRowDelegate.h"

// The painter of the unread-notes list's rows (UnreadNotesListModel): the
// note's symbol on a blue disc, the kind and title of its item, the start
// of its text on two lines at most, its author and how long ago it was
// written, and a chevron; a thin line parts a row from the next. The whole
// row is one button that opens the note. Drawn the same with and without
// the glass look.
class UnreadNoteDelegate : public PaintedRowDelegate
{
    Q_OBJECT

public:
    enum class Part { none = NoPart, open };

    using PaintedRowDelegate::PaintedRowDelegate;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<PaintedRowDelegate::Part> parts(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString rowDescription(const QModelIndex& index) const override;
    int rowAction(const QModelIndex& index) const override;
    QList<PaintedMark> marks(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The row's own part of option.rect, above the line under it.
    static QRect rowRect(const QStyleOptionViewItem& option);
    static int rowHeight(const QFont& font);
};
