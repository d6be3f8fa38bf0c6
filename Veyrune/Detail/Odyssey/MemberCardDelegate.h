#pragma once

#include "Veyrune/Theme/PaintedRowDelegate.h"

#include <QColor>
#include <QFont>

class MemberListModel;

// Draws a member of an odyssey as its card in the item list, for every kind
// alike: a header that opens and closes the card, with the buttons that open
// the member, its notes and its files (a habit has none), and while open the
// member's details as the state's row table gives them. The card writes
// nothing; its buttons say what was asked through the list.
class MemberCardDelegate : public PaintedRowDelegate
{
    Q_OBJECT

public:
    enum Control { toggle = 1, edit, notes, files };

    explicit MemberCardDelegate(const MemberListModel& model, QObject* parent = nullptr);

    // The edit buttons' words in the theme's tint, shaded once for the whole list.
    void setEditText(const QColor& color) { m_editText = color; }

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<Part> parts(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // "Expanded" or "Collapsed"; the row's own action opens or closes the card.
    QString rowDescription(const QModelIndex& index) const override;
    int rowAction(const QModelIndex& index) const override;
    // The header's title, its fold and kind symbols, the buttons' words and
    // symbols, and the details' person and step symbols.
    QList<PaintedMark> marks(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int headerHeight(const QStyleOptionViewItem& option) const;

    const MemberListModel& m_model;
    QColor m_editText;
    // A header's height, for the font and style it was measured in.
    struct Header
    {
        QFont font;
        const QStyle* style = nullptr;
        int height = 0;
    };
    mutable Header m_header;
};
