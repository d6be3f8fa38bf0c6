#pragma once

#include <QPushButton>

// A push button of a small window's button row, named for tests and the
// accessibility bus; it does not take Return for itself (the window's
// default button does).
namespace DialogButton {

inline QPushButton* make(const QString& text, const QString& name, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    made->setAutoDefault(false);
    return made;
}

} // namespace DialogButton
