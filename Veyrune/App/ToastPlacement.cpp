#include "ToastPlacement.h"

namespace ToastPlacement {

Qt::Alignment alignment(const QString& position)
{
    const bool bottom
        = position == u"bottomLeft" || position == u"bottomCenter" || position == u"bottomRight";
    const Qt::Alignment vertical = bottom ? Qt::AlignBottom : Qt::AlignTop;
    if (position == u"topLeft" || position == u"bottomLeft")
        return vertical | Qt::AlignLeft;
    if (position == u"topRight" || position == u"bottomRight")
        return vertical | Qt::AlignRight;
    return vertical | Qt::AlignHCenter;
}

QRect frame(const QString& position, const QSize& content, const QRect& available)
{
    const Qt::Alignment place = alignment(position);
    int x = available.left() + (available.width() - content.width()) / 2;
    if (place & Qt::AlignLeft)
        x = available.left() + 20;
    else if (place & Qt::AlignRight)
        x = available.left() + available.width() - content.width() - 20;
    const int y = place & Qt::AlignBottom ? available.top() + available.height() - content.height() - 40
                                          : available.top() + 40;
    return QRect(QPoint(x, y), content);
}

} // namespace ToastPlacement
