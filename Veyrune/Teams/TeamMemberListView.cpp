#include "TeamMemberListView.h"

#include "TeamMemberDelegate.h"

#include "Veyrune/Teams/State/TeamMemberListModel.h"
#include "Veyrune/Theme/ShownWords.h"

#include <QKeyEvent>

using Part = TeamMemberDelegate::Part;

TeamMemberListView::TeamMemberListView(TeamMemberListModel& model, const ThemeManager& theme, QWidget* parent)
    : PaintedListView(new TeamMemberDelegate(theme), parent)
{
    setObjectName(QStringLiteral("teamMembers"));
    setAccessibleName(QStringLiteral("Members"));
    // A member is named as they named themselves, or by the address they were invited at.
    ShownWords::markUsersOwn(*this);
    setUniformItemSizes(false);
    setIdRole(TeamMemberListModel::IdRole);
    setModel(&model);
    connect(this, &PaintedListView::partActivated, this, [this](const QModelIndex& index, int part) {
        if (part == int(Part::remove))
            Q_EMIT removeRequested(index.row());
    });
}

int TeamMemberListView::partForKey(const QKeyEvent& event) const
{
    if (event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace)
        return int(Part::remove);
    return int(Part::none);
}
