#pragma once

#include "Veyrune/Platform/Foundation/TextStyleSize.h"

#include <QColor>
#include <QString>
#include <Qt>

class UserDefaults;

// How the pomodoro toast looks, from the five toast settings the timers tab
// writes. A missing setting, or one that is not text, reads as its default text.
struct PomodoroToastLook
{
    static inline const QString BackgroundColorKey = QStringLiteral("profile.pomodoroToastBGColor");
    static inline const QString TextColorKey = QStringLiteral("profile.pomodoroToastTextColor");
    static inline const QString PositionKey = QStringLiteral("profile.pomodoroToastPosition");
    static inline const QString SizeKey = QStringLiteral("profile.pomodoroToastSize");
    static inline const QString TextSizeKey = QStringLiteral("profile.pomodoroToastTextSize");

    static inline const QString DefaultBackgroundColor = QStringLiteral("#1E3A8A");
    static inline const QString DefaultTextColor = QStringLiteral("#FFFFFF");

    QString backgroundColor = DefaultBackgroundColor;
    QString textColor = DefaultTextColor;
    QString position = QStringLiteral("topCenter");
    QString size = QStringLiteral("medium");
    QString textSize = QStringLiteral("medium");

    static PomodoroToastLook read(const UserDefaults& defaults);

    Qt::Alignment alignment() const;
    // The top row and unknown positions slide in from the top, the bottom row from the bottom.
    bool slidesFromTop() const;
    int innerMargin() const;
    TextStyle::Size titleStyle() const;
    TextStyle::Size messageStyle() const;
    // The colours as shown: the stored hexadecimal text, or, when it does not
    // parse, the toast's own dark blue and white.
    QColor shownBackgroundColor() const;
    QColor shownTextColor() const;

    bool operator==(const PomodoroToastLook&) const = default;
};
