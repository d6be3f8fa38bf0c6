#pragma once

#include <QVariant>
#include <QWidget>

// Where shown words come from, for the screens' word checks. Times of day are
// held to hours and minutes, and the program's own names to words that start
// in capitals; two kinds of display are neither and say so here:
// - a duration: a running timer's or countdown's figures ("24:59",
//   "1:02:03"), a video's length;
// - the user's own words: a tag or an address as the user typed it
//   ("urgent", "sam@example.org").
// A mark covers the display and everything inside it.
namespace ShownWords {

inline constexpr char DurationProperty[] = "veyruneShowsDuration";
inline constexpr char UsersOwnProperty[] = "veyruneShowsUsersOwnWords";

inline void markDuration(QWidget& display)
{
    display.setProperty(DurationProperty, true);
}

inline void markUsersOwn(QWidget& display)
{
    display.setProperty(UsersOwnProperty, true);
}

inline bool isMarked(const QObject& object, const char* property)
{
    for (const QObject* up = &object; up; up = up->parent())
        if (up->property(property).toBool())
            return true;
    return false;
}

} // namespace ShownWords
