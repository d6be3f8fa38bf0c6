#pragma once

#include <QIcon>
#include <QPixmap>

class QFrame;
class QPushButton;
class QWidget;

// Pictures and looks of the account screens.
namespace AccountLook {

// The program's mark, `size` pixels square at the given pixel density.
QPixmap logo(int size, qreal devicePixelRatio);
// A letter in a faint circle: the badge of a sign-in provider without a
// picture of its own.
QIcon letterBadge(const QString& letter, int size, const QWidget& host);
// White text on black with rounded corners, dimmed while disabled.
void styleBlackButton(QPushButton& button);
// A one-pixel rule in the text colour at 15 %.
void setHairlineColor(QFrame& line);

} // namespace AccountLook
