#pragma once

#include <functional>

class BackendClient;
class QWidget;

// What the root gate's window shows: the sign-in screen while nobody is
// signed in, the main window while the sign-in's services exist.
struct GateScreens
{
    // onSignedIn: run by the screen once a sign-in on it succeeded.
    using SignIn
        = std::function<QWidget*(BackendClient& backend, std::function<void()> onSignedIn, QWidget* parent)>;
    using MainWindow = std::function<QWidget*(QWidget* parent)>;

    SignIn signIn; // none: the plain sign-in form
    MainWindow mainWindow;
};
