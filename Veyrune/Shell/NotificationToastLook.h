#pragma once

#include "Veyrune/Platform/Foundation/TextStyleSize.h"

#include <QColor>
#include <QString>

class UserDefaults;

// How the notification toasts look (the floating panel and the in-window
// toast alike), from the toast settings the notifications tab writes: the
// colours as hexadecimal text (else black and white), the title and message
// sizes by the text size, and the padding on every edge by the size ("small"
// 10, "large" 18, anything else 14).
struct NotificationToastLook
{

    QColor background;
    QColor text;
    TextStyle::Size title;
    TextStyle::Size message;
    int padding;

    static NotificationToastLook read(const UserDefaults& defaults);
    static int paddingFor(const QString& size);
};
