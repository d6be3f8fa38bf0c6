#pragma once

#include "Veyrune/Theme/PaintedListView.h"

class TeamMemberListModel;
class ThemeManager;

// A team's members over a TeamMemberListModel, drawn by TeamMemberDelegate,
// as tall as its rows in the sheet's page. A row's remove button, or Delete
// on the current row, asks to remove the member (removeRequested).
class TeamMemberListView : public PaintedListView
{
    Q_OBJECT

public:
    TeamMemberListView(TeamMemberListModel& model, const ThemeManager& theme, QWidget* parent = nullptr);

Q_SIGNALS:
    void removeRequested(int row);

protected:
    int partForKey(const QKeyEvent& event) const override;
};
