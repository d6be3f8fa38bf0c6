#pragma once

#include "Veyrune/Theme/PaintedListView.h"

class MemberListModel;

// The item list's cards over a MemberListModel, drawn by MemberCardDelegate.
// Besides the painted list's own keys, Space or Return on a card (not on one
// of its buttons) opens or closes it, as a click on its header does.
class MemberListView : public PaintedListView
{
    Q_OBJECT

public:
    explicit MemberListView(const MemberListModel& model, QWidget* parent = nullptr);

protected:
    int partForKey(const QKeyEvent& event) const override;
};
