#pragma once

#include <functional>

class QWidget;

// What the root gate's window shows: the sign-in screen while nobody is
// signed in, the main window while the sign-in's services exist.
struct GateScreens
{
    // onSignedIn: run by the screen once a sign-in on it succeeded.
    using SignIn = std::function<QWidget*(std::function<void()> onSignedIn, QWidget* parent)>;
    // None while the sign-in's services are not there yet.
    using MainWindow = std::function<QWidget*(QWidget* parent)>;

    SignIn signIn;
    MainWindow mainWindow;
};
