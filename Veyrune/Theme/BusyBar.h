#pragma once

class QAbstractButton;
class QMenu;
class QProgressBar;
class QString;
class QWidget;
class QWidgetAction;

// "Working on it": a thin bar that runs without end while something loads or
// is sent, up to `width` wide, and says what is going on to assistive
// technology ("Loading teams"). Where a screen asks for a small or sized
// spinner, it stands a `BusyRing` instead; the helpers below for buttons and
// menu entries do.
namespace BusyBar {

QProgressBar* make(const QString& spokenName, int width, QWidget* parent);

// What stands for or before a busy button's words: a small ring in the
// secondary colour, or the white one of a filled button in a sheet.
enum class Indicator { Ring, WhiteRing };

// The button's label: while `busy`, a small ring in place of its words (the
// button keeps the width its words need, so nothing beside it moves), else
// `text`. Assistive technology hears `spokenName` while busy.
void label(QAbstractButton& button, bool busy, const QString& text, const QString& spokenName,
    Indicator indicator = Indicator::Ring);

// A button whose words say it is at work ("Submitting..."): while `busy`, a
// small indicator stands just before its centred words, else there is none.
// Call it again after the words change, so the indicator keeps its place.
void besideWords(
    QAbstractButton& button, bool busy, const QString& spokenName, Indicator indicator = Indicator::Ring);

// A menu entry that is busy and not to be chosen: a small ring, then the
// entry's symbol and its words ("Signing Out..."), which assistive
// technology hears too. A menu entry holds one icon, so the ring goes before
// it in a row of its own.
QWidgetAction* menuEntry(QMenu& menu, const QString& symbol, const QString& text);

} // namespace BusyBar
