#include "ToastPlacement.h"

#include "Veyrune/Platform/Notifications/NotificationPreferences.h"

namespace ToastPlacement {

QRect frame(const QString& position, const QSize& window, const QRect& available, const QMargins& shadow)
{
    const QSize content = window.shrunkBy(shadow);
    const Qt::Alignment place = toastAlignment(position);
    int x = available.left() + (available.width() - content.width()) / 2;
    if (place & Qt::AlignLeft)
        x = available.left() + 20;
    else if (place & Qt::AlignRight)
        x = available.left() + available.width() - content.width() - 20;
    const int y = place & Qt::AlignBottom ? available.top() + available.height() - content.height() - 40
                                          : available.top() + 40;
    return QRect(QPoint(x, y), content).marginsAdded(shadow);
}

} // namespace ToastPlacement
