#pragma once

#include "Veyrune/Theme/ScreenArea.h"

#include <QMainWindow>
#include <QSize>
#include <QString>

class AppCommands;
class UserDefaults;

// The program's main window: the root gate's content under the menus.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The size the window opens at on a screen that holds it.
    static constexpr QSize openingSize { 1200, 800 };

    // The settings key of the place and size the window last closed at.
    static inline const QString FrameKey = QStringLiteral("mainWindow.frame");

    // area: where the window may lie; none: the desktop's. The window opens
    // where and as large as it last closed, as far as the screens present
    // let it, and keeps that in `defaults` when it closes.
    MainWindow(AppCommands& commands, QWidget* content, UserDefaults& defaults, ScreenArea area = {},
        QWidget* parent = nullptr);
    ~MainWindow() override;

    // Where the window first stands in `available`: `size` (the opening size
    // unless kept), no larger than the free part of the screen, in its middle.
    static QRect openingGeometry(const QRect& available, QSize size = openingSize);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Opens within the screen's free part, the frame round the window too once it is known.
    void placeOnScreen();
    void restoreMaximized();

    ScreenArea m_area;
    UserDefaults& m_defaults;
    bool m_placed = false;
};
