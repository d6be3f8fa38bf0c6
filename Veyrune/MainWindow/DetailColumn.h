#pragma once

#include "SidebarColumn.h"

#include "Veyrune/MainWindow/State/DetailScreen.h"

#include <QPointer>
#include <QWidget>

class CreationButton;
class CreationDismissLayer;
class DetailScreens;
class MainWindowState;
class QVBoxLayout;

// The main window's detail column: the one screen the window's state chose,
// built anew when the choice (or its item) changes, with the creation button
// floating over its bottom right corner above the menu's dismiss layer.
class DetailColumn : public QWidget
{
    Q_OBJECT

public:
    // sidebar: lends its list while it is hidden.
    DetailColumn(MainWindowState& state, const DetailScreens& screens, SidebarColumn& sidebar,
        QWidget* parent = nullptr);

    const DetailScreen& shown() const { return m_shown; }
    QWidget* screenWidget() const { return m_screen; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void update();
    void placeButton();

    MainWindowState& m_state;
    const DetailScreens& m_screens;
    SidebarColumn& m_sidebar;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_screen;
    DetailScreen m_shown;
    bool m_built = false;
    CreationDismissLayer* m_dismiss;
    CreationButton* m_button;
};
