#pragma once

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>

class MainWindowState;

// The round "+" over the detail column's corner. It opens the menu of kinds
// to create, turns into "×" while that menu is open, and is there only while
// manual entry is on, goals or tasks are offered and no notes are shown.
class CreationButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CreationButton(MainWindowState& state, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QMenu* menu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void openMenu();

    MainWindowState& m_state;
    QPointer<QMenu> m_menu;
};
