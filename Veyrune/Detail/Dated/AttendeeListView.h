#pragma once

#include "AttendeeRowDelegate.h"

#include "Veyrune/Theme/PaintedListView.h"

// The attendees card's grid over an AttendeeListModel, each attendee drawn
// as a card by AttendeeRowDelegate. Besides the painted list's own keys,
// Delete on the current row removes the attendee (where the user may).
class AttendeeListView : public PaintedListView
{
    Q_OBJECT

public:
    explicit AttendeeListView(QWidget* parent = nullptr);

protected:
    int partForKey(const QKeyEvent& event) const override;
    int columnsAt(int width) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};
