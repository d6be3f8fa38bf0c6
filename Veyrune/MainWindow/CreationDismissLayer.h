#pragma once

#include <QWidget>

class Creation;

// An invisible cover over the detail column, under the creation button and
// its menu, while that menu is open: a click on it only closes the menu and
// reaches nothing beneath, also once a notes view has hidden the button and
// the menu with it. The sidebar lies outside it and takes its clicks as ever.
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
