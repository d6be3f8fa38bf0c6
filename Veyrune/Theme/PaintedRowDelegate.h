#pragma once

#include "PaintedMarks.h"

#include <QAccessible>
#include <QFont>
#include <QHash>
#include <QPersistentModelIndex>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QStyledItemDelegate>

// The painter of a PaintedListView's rows: one delegate draws every row,
// however long the list, where a widget per row would cost a widget tree per
// row to build, lay out and paint. A row is not a widget, so the delegate
// also says what is on it: its parts (the buttons a click, a key or the
// accessibility bus presses, and the texts the bus reads), each with its
// place. The view turns clicks and keys into the part they land on.
class PaintedRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Part ids are the delegate's own numbering; NoPart is no part at all.
    static constexpr int NoPart = 0;

    struct Part
    {
        int id = NoPart;
        QRect rect; // where the row drawn in option.rect shows it
        // How the bus announces it: a PushButton is pressed, a CheckBox
        // toggled, StaticText only read (no click or key acts on it).
        QAccessible::Role role = QAccessible::PushButton;
        QString name;
        QString toolTip; // empty: none
        bool checked = false;

        bool actionable() const { return role != QAccessible::StaticText; }

        static Part button(int id, const QRect& rect, const QString& name, const QString& toolTip = {});
        static Part checkBox(int id, const QRect& rect, const QString& name, bool checked);
        static Part text(const QRect& rect, const QString& name);
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    // The parts of the row drawn in option.rect, in reading order.
    virtual QList<Part> parts(const QStyleOptionViewItem& option, const QModelIndex& index) const = 0;
    // What the bus calls the row itself, and says after its name.
    virtual QString rowName(const QModelIndex& index) const;
    virtual QString rowDescription(const QModelIndex& index) const;
    // The part the row's own action presses (a step's row ticks it), or NoPart.
    virtual int rowAction(const QModelIndex& index) const;
    // What the row drawn in option.rect shows beyond its text parts: its
    // buttons' words and its marks (none unless the row paints some).
    virtual QList<PaintedMark> marks(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // The style the list draws with; a push button with `text` as the list's style draws it (CE_PushButton),
    // and its size there.
    static QStyleOptionButton pushButtonOption(const QStyleOptionViewItem& option, const QString& text);
    static QSize pushButtonSize(const QStyleOptionViewItem& option, const QString& text);
    static QStyle* styleOf(const QStyleOptionViewItem& option);
    // An auto-raised tool button of the row's `part`, `icon` with `text`
    // beside it (or the icon alone), as the list's style draws one
    // (CC_ToolButton): raised under the pointer, ringed where the keyboard
    // stands. Its rect is the size such a tool button asks for, at the origin.
    QStyleOptionToolButton toolButtonOption(const QStyleOptionViewItem& option, const QModelIndex& index,
        int part, const QIcon& icon, const QString& text, const QFont& font) const;
    // The pointer's and the keyboard's marks on a painted button of the row's `part`.
    QStyle::State buttonState(const QStyleOptionViewItem& option, const QModelIndex& index, int part) const;

    // The actionable part under `at`, or NoPart.
    int partAt(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& at) const;
    QRect partRect(const QStyleOptionViewItem& option, const QModelIndex& index, int id) const;

    // The button under the pointer, drawn raised; false when it was so already.
    bool setHovered(const QModelIndex& index, int part);
    // The part of the current row the keyboard stands on, drawn with a focus ring.
    bool setFocused(const QModelIndex& index, int part);
    int focusedPart(const QModelIndex& index) const;
    // Whether the pointer is over that part of the row.
    bool isHovered(const QModelIndex& index, int part) const
    {
        return part != NoPart && m_hoveredPart == part && m_hoveredRow == index;
    }

    // Clicks and keys are the view's: the stock check box handling would act a second time.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

protected:
    // The wash of a hovered button and the ring of a focused one, under its face, with the face's corners.
    void paintButtonState(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
        int part, const QRect& rect, qreal radius = 5) const;
    // The width of a button's or badge's words: they are few and come back on
    // every row, so each is measured once per font.
    int wordWidth(const QFont& font, const QString& words) const;
    // The row's width: the option's, or while the view measures its rows, the view's.
    static int rowWidth(const QStyleOptionViewItem& option);

private:
    mutable QFont m_wordFont;
    mutable QHash<QString, int> m_wordWidths;
    QPersistentModelIndex m_hoveredRow;
    int m_hoveredPart = NoPart;
    QPersistentModelIndex m_focusedRow;
    int m_focusedPart = NoPart;
};
