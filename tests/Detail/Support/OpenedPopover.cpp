#include "OpenedPopover.h"

#include "Veyrune/Detail/Sections/Popover.h"

#include <QToolButton>

std::unique_ptr<QWidget> openedPopover(QWidget* screen, const QString& button, const QString& popoverName)
{
    std::unique_ptr<QWidget> owned(screen);
    screen->findChild<QToolButton*>(button)->click();
    std::unique_ptr<QWidget> popover(screen->findChild<Popover*>(popoverName));
    if (!popover)
        return nullptr;
    popover->setParent(nullptr);
    popover->setWindowFlags(Qt::Widget);
    screen->setParent(popover.get());
    screen->hide();
    // Pictured whole: the stage's own sizing stops short of a wide popover.
    popover->setMinimumSize(popover->sizeHint().expandedTo(popover->minimumSize()));
    owned.release();
    return popover;
}
