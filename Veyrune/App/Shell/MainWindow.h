#pragma once

#include <QMainWindow>

class AppCommands;

// The program's main window: the root gate's content under the menus.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(AppCommands& commands, QWidget* content, QWidget* parent = nullptr);
};
