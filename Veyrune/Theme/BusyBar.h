#pragma once

class QProgressBar;
class QString;
class QWidget;

// The one "working on it" bar: a thin bar that runs without end while
// something loads or is sent, up to `width` wide, and says what is going on
// to assistive technology ("Loading teams").
namespace BusyBar {

QProgressBar* make(const QString& spokenName, int width, QWidget* parent);

} // namespace BusyBar
