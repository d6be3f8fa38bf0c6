#pragma once

#include <QString>

#include <memory>

class QWidget;

// The popover a click on `button` opens on `screen`, taken out of its window
// to be drawn in the gallery's stage. The screen goes with it, hidden, so
// that it lives as long; none when the button opens no such popover.
std::unique_ptr<QWidget> openedPopover(QWidget* screen, const QString& button, const QString& popoverName);
