#pragma once

#include <QWidget>

class Creation;

// An invisible cover over the detail column while the creation menu is
// open: a click on it only closes the menu and reaches nothing beneath. It
// matters once a notes view has hidden the button and its menu with the
// menu still open; while the menu shows, the menu takes the clicks itself.
class CreationDismissLayer : public QWidget
{
    Q_OBJECT

public:
    CreationDismissLayer(Creation& creation, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void follow();

    Creation& m_creation;
};
