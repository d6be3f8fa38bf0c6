#pragma once

#include <QMainWindow>
#include <QSize>

class AppCommands;

// The program's main window: the root gate's content under the menus.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The size the window opens at.
    static constexpr QSize openingSize { 1200, 800 };

    MainWindow(AppCommands& commands, QWidget* content, QWidget* parent = nullptr);
};
