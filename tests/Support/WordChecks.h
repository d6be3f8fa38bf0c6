#pragma once

#include <QList>
#include <QStringList>

class QWidget;

// The words a person reads on a shown screen, checked as shown: the words of
// labels, buttons, tabs and group boxes, combo boxes' items, tooltips, what
// buttons' and context menus offer, window titles, the names the
// accessibility bus speaks (painted rows and their parts included) and the
// words painted lists draw. Each failure says the text and where it shows.
namespace ScreenChecks {

struct ShownText
{
    QString text;
    QString where;
    // Spoken by the accessibility bus for a control a person reaches or presses.
    bool controlName = false;
    // Inside a display marked as a duration's, or as the user's own words (ShownWords).
    bool duration = false;
    bool usersOwn = false;
};

QList<ShownText> shownTexts(QWidget& root);

// Two spaces in a row, or spaces before or after the words.
QStringList badSpacing(QWidget& root);

// Times of day with seconds ("07:25:59"), outside timer and countdown displays.
QStringList clockTimesWithSeconds(QWidget& root);

// Controls' spoken names that end in a colon or start in lower case (the
// user's own words may).
QStringList namesThatAreNotWords(QWidget& root);

// Buttons and toggles side by side (one parent on the bus) that speak the same name.
QStringList sameNamedNeighbours(QWidget& root);

// Words known to read wrong here: a provider's "(OAuth)", "0 day streak",
// and a state spelled other than as the screens spell it ("To do",
// "Not started", "in_progress").
QStringList wrongWords(QWidget& root);

} // namespace ScreenChecks
