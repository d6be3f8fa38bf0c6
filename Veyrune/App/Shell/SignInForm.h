#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class BackendClient;
class QLabel;
class QLineEdit;
class QPushButton;

// A plain e-mail and password sign-in, with an account made on the spot,
// until the account screens bring the full sign-in.
class SignInForm : public QWidget
{
    Q_OBJECT

public:
    SignInForm(BackendClient& backend, std::function<void()> onSignedIn, QWidget* parent = nullptr);

private:
    enum class Mode { signIn, createAccount };

    QCoro::Task<void> submit(Mode mode);
    void setBusy(bool busy);

    BackendClient& m_backend;
    std::function<void()> m_onSignedIn;
    QLineEdit* m_email;
    QLineEdit* m_password;
    QPushButton* m_signIn;
    QPushButton* m_create;
    QLabel* m_error;
};
