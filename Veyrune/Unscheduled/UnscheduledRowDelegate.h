#pragma once

#include "Veyrune/Theme/PaintedRowDelegate.h"

#include <memory>

// Draws a row of an UnscheduledListModel as a card, the same for every kind:
// the kind's symbol, the title (which opens the item), what it is and
// belongs to, its priority and difficulty, a drag handle, and the chips of
// its length, time of day and, for records, how many blocks a drop on the
// calendar splits it into. The chips open their menus as the view's parts.
class UnscheduledRowDelegate : public PaintedRowDelegate
{
    Q_OBJECT

public:
    enum class Part { none = NoPart, open, duration, timeOfDay, blocks };

    // `glass`: the translucent card ("liquidGlassEnabled"); else the plain raised patch.
    explicit UnscheduledRowDelegate(bool glass, QObject* parent = nullptr);
    ~UnscheduledRowDelegate() override;

    void setGlass(bool glass) { m_glass = glass; }
    // The part held down, drawn pressed.
    void setPressed(const QModelIndex& index, int part);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QList<PaintedRowDelegate::Part> parts(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString rowDescription(const QModelIndex& index) const override;
    int rowAction(const QModelIndex& index) const override;
    // The chips' words.
    QList<PaintedMark> marks(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Between one card and the next.
    static constexpr int CardGap = 8;

    struct Metrics;

private:
    const Metrics& metrics(const QFont& font) const;

    mutable std::unique_ptr<Metrics> m_metrics;
    bool m_glass;
    QPersistentModelIndex m_pressedRow;
    int m_pressedPart = NoPart;
};
