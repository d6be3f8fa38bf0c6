#include "RecordingUrlOpener.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Account/AuthView.h"
#include "Veyrune/Account/State/AuthState.h"

namespace {

QList<QUrl> nowhere;

std::unique_ptr<AuthView> signInScreen(UiEnvironment& ui)
{
    return std::make_unique<AuthView>(ui.env(), std::make_unique<RecordingUrlOpener>(&nowhere));
}

const GalleryRegistration signIn { { QStringLiteral("sign-in"), QSize(640, 760),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto view = signInScreen(ui);
        view->state().setEmail(QStringLiteral("ann.lee@example.com"));
        view->state().setPassword(QStringLiteral("correct horse"));
        return view;
    } } };

// Creating an account: a problem beside each field that has one, and a
// refusal from the server under the form.
const GalleryRegistration signUp { { QStringLiteral("sign-up-with-problems"), QSize(640, 820),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto view = signInScreen(ui);
        AuthState& state = view->state();
        state.setEmailAuthType(EmailAuthType::SignUp);
        state.setEmail(QStringLiteral("ann@example"));
        state.setPassword(QStringLiteral("horse"));
        state.setConfirmPassword(QStringLiteral("house"));
        for (auto field :
            { AuthState::Field::Email, AuthState::Field::Password, AuthState::Field::Confirmation })
            state.leaveField(field);
        return view;
    } } };

} // namespace
