#pragma once

#include "Veyrune/Theme/PaintedRowDelegate.h"

class ThemeManager;

// The painter of a team detail's member rows (TeamMemberListModel): the
// round picture or the member's initials, the name, the role and the
// invitation's status in its colour, and the remove button; rows stand
// apart by a gap.
class TeamMemberDelegate : public PaintedRowDelegate
{
    Q_OBJECT

public:
    enum class Part { none = NoPart, remove };

    static constexpr int Gap = 10;

    explicit TeamMemberDelegate(const ThemeManager& theme, QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<PaintedRowDelegate::Part> parts(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<PaintedMark> marks(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Geometry;
    Geometry geometryOf(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    QStyleOptionToolButton removeButton(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    const ThemeManager& m_theme;
};
