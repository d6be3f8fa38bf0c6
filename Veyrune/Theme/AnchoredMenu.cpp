#include "AnchoredMenu.h"

#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace AnchoredMenu {

void popUp(QMenu& menu, QWidget& button)
{
    popUp(menu, button, button.rect());
}

void popUp(QMenu& menu, QWidget& button, const QRect& inButton)
{
    menu.ensurePolished();
    const QSize size = menu.sizeHint();
    const QRect anchor(button.mapToGlobal(inButton.topLeft()), inButton.size());
    const QWidget* window = button.window();
    const int windowMiddle = window->mapToGlobal(window->rect().center()).x();
    const bool towardsLeft = anchor.center().x() > windowMiddle;
    QPoint at(towardsLeft ? anchor.right() + 1 - size.width() : anchor.left(), anchor.bottom() + 1);
    if (const QScreen* screen = button.screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + size.height() > room.bottom() + 1 && anchor.top() - size.height() >= room.top())
            at.setY(anchor.top() - size.height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    }
    menu.popup(at);
}

} // namespace AnchoredMenu
