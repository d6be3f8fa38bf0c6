#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class AuthState;
class FocusPill;
class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;
class UrlOpener;
struct AppEnvironment;

// The sign-in screen: e-mail and password to sign in or create an account,
// and the browser sign-ins. Only the button submits (Return in a field does
// nothing), and only once the form is valid; a refusal is said in an alert;
// while a request runs the form waits and says so. It emits signedIn() when
// a sign-in finished here (the program then leaves this screen).
class AuthView : public QWidget
{
    Q_OBJECT

public:
    explicit AuthView(AppEnvironment& env, QWidget* parent = nullptr);
    // browser: where the provider's sign-in page opens (tests record it).
    AuthView(AppEnvironment& env, std::unique_ptr<UrlOpener> browser, QWidget* parent = nullptr);
    ~AuthView() override;

    AuthState& state() { return *m_state; }

Q_SIGNALS:
    void signedIn();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildCard(AppEnvironment& env);
    QWidget* buildProviders();
    QLineEdit* addField(QWidget* card, FocusPill*& pill, const QString& name, const QString& placeholder,
        AppEnvironment& env);
    void refresh();
    QCoro::Task<void> showAlert(QString message);

    Prompter& m_prompter;
    std::unique_ptr<UrlOpener> m_browser;
    std::unique_ptr<AuthState> m_state;

    FocusPill* m_emailPill = nullptr;
    FocusPill* m_passwordPill = nullptr;
    FocusPill* m_confirmPill = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirm = nullptr;
    QPushButton* m_submit = nullptr;
    bool m_alertOpen = false;
    QLabel* m_switchPrompt = nullptr;
    QPushButton* m_switchMode = nullptr;
    QPushButton* m_apple = nullptr;
    QPushButton* m_google = nullptr;
    QWidget* m_busyRow = nullptr;
    QLabel* m_busyText = nullptr;
    QPushButton* m_cancelBrowser = nullptr;
};
