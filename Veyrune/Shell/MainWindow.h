#pragma once

#include "Veyrune/Theme/ScreenArea.h"

#include <QMainWindow>
#include <QSize>

class AppCommands;

// The program's main window: the root gate's content under the menus.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The size the window opens at on a screen that holds it.
    static constexpr QSize openingSize { 1200, 800 };

    // area: where the window may lie; none: the desktop's.
    MainWindow(AppCommands& commands, QWidget* content, ScreenArea area = {}, QWidget* parent = nullptr);

    // Where the window first stands in `available`: the opening size, no
    // larger than the free part of the screen, in its middle.
    static QRect openingGeometry(const QRect& available);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Opens within the screen's free part, the frame round the window too once it is known.
    void placeOnScreen();

    ScreenArea m_area;
    bool m_placed = false;
};
