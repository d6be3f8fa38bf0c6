#pragma once

class QAbstractButton;
class QProgressBar;
class QString;
class QWidget;

// The one "working on it" bar: a thin bar that runs without end while
// something loads or is sent, up to `width` wide, and says what is going on
// to assistive technology ("Loading teams").
namespace BusyBar {

QProgressBar* make(const QString& spokenName, int width, QWidget* parent);

// The button's label: while `busy`, a small bar in place of its words (the
// button keeps the width its words need, so nothing beside it moves), else
// `text`. Assistive technology hears `spokenName` while busy.
void label(QAbstractButton& button, bool busy, const QString& text, const QString& spokenName);

} // namespace BusyBar
