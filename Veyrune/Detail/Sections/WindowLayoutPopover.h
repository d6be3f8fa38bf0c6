#pragma once

#include "Popover.h"

#include "Veyrune/Platform/Desktop/WindowPosition.h"

#include <QMargins>

#include <optional>

class ChoiceRow;
class QScrollArea;

// Where an app row's window goes: the heading "Window Layout" over every
// position in a scrolling list, its groups parted by lines, the chosen one
// checked in the theme's tint. Up and Down walk the rows (the list follows),
// Return or Space picks one, Escape closes it.
class WindowLayoutPopover : public Popover
{
    Q_OBJECT

public:
    // How roomy a kind draws it: its width, the room round each row's words,
    // and whether the chosen row's words take the tint too.
    struct Room
    {
        int minimumWidth = 250;
        int maximumWidth = 250;
        QMargins rowPadding { 4, 4, 4, 4 };
        bool chosenWordsTinted = false;
        // The room above and below each line between groups, beyond the rows' spacing.
        int dividerRoom = 4;
    };
    // The habit screen's: 280 to 320 wide, rows 4 above and below and 8 at the sides.
    static Room roomy() { return { 280, 320, QMargins(8, 4, 8, 4), true }; }

    // `chosen` checks its row; a value outside `choices`, or none, checks none.
    WindowLayoutPopover(const QList<WindowPosition>& choices, const std::optional<QString>& chosen,
        const QColor& tint, const Room& room, QWidget* parent);

    QScrollArea* list() const { return m_list; }

Q_SIGNALS:
    void picked(const QString& rawValue);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusRow(int index);

    QScrollArea* m_list;
    QList<ChoiceRow*> m_rows;
};
