#include "PomodoroToastLook.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Theme/State/ColorNames.h"

PomodoroToastLook PomodoroToastLook::read(const UserDefaults& defaults)
{
    PomodoroToastLook look;
    look.backgroundColor = defaults.string(BackgroundColorKey, look.backgroundColor);
    look.textColor = defaults.string(TextColorKey, look.textColor);
    look.position = defaults.string(PositionKey, look.position);
    look.size = defaults.string(SizeKey, look.size);
    look.textSize = defaults.string(TextSizeKey, look.textSize);
    return look;
}

Qt::Alignment PomodoroToastLook::alignment() const
{
    return toastAlignment(position);
}

bool PomodoroToastLook::slidesFromTop() const
{
    return !alignment().testFlag(Qt::AlignBottom);
}

int PomodoroToastLook::innerMargin() const
{
    if (size == QLatin1String("small"))
        return 12;
    if (size == QLatin1String("large"))
        return 24;
    return 16;
}

TextStyle::Size PomodoroToastLook::titleStyle() const
{
    if (textSize == QLatin1String("small"))
        return TextStyle::Size::Headline;
    if (textSize == QLatin1String("large"))
        return TextStyle::Size::Title2;
    return TextStyle::Size::Title3;
}

TextStyle::Size PomodoroToastLook::messageStyle() const
{
    if (textSize == QLatin1String("small"))
        return TextStyle::Size::Caption;
    if (textSize == QLatin1String("large"))
        return TextStyle::Size::Body;
    return TextStyle::Size::Subheadline;
}

QColor PomodoroToastLook::shownBackgroundColor() const
{
    return ColorNames::colorFromHex(backgroundColor)
        .value_or(*ColorNames::colorFromHex(DefaultBackgroundColor));
}

QColor PomodoroToastLook::shownTextColor() const
{
    return ColorNames::colorFromHex(textColor).value_or(*ColorNames::colorFromHex(DefaultTextColor));
}
