#pragma once

#include "CreationMenuPanel.h"

#include <QAbstractButton>
#include <QPointer>

class MainWindowState;
class SpringTurn;

// The round "+" over the detail column's corner. It opens the menu of kinds
// to create, shows "×" with a springy quarter turn while that menu is open,
// and is there only while manual entry is on, goals or tasks are offered and
// no notes are shown.
class CreationButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CreationButton(MainWindowState& state, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    CreationMenuPanel* menu() const { return m_menu; }
    // The symbol's turn in degrees: 90 while the menu is open, 0 while closed, once the spring settles.
    qreal turn() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void follow();
    void openMenu();
    void closeMenu();
    void placeMenu();

    MainWindowState& m_state;
    QPointer<CreationMenuPanel> m_menu;
    SpringTurn* m_turn;
};
