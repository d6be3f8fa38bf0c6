#include "AuthView.h"

#include "Veyrune/Account/State/AuthRedirect.h"
#include "Veyrune/Account/State/AuthState.h"
#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Desktop/DesktopUrlOpener.h"
#include "Veyrune/Theme/BlurView.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/UnstyledTextField.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int ColumnWidth = 420;
constexpr int DividerWidth = 360;
constexpr int ProviderButtonHeight = 50;
constexpr int LogoSize = 80;
constexpr int ProviderFaceSpacing = 12;
constexpr int SpinnerSide = 16;

// A provider button's face: its mark and its words side by side, centred,
// 12 apart (the button's own icon would stand closer than that). The words
// are the button's name; the mark says nothing of its own.
void setProviderFace(QPushButton& button, const QString& words, const QPixmap& mark, const QColor& ink = {})
{
    button.setAccessibleName(words);
    auto* face = new QHBoxLayout(&button);
    face->setContentsMargins(0, 0, 0, 0);
    face->setSpacing(ProviderFaceSpacing);
    auto* symbol = new QLabel(&button);
    symbol->setPixmap(mark);
    symbol->setAccessibleName({});
    auto* text = new QLabel(words, &button);
    text->setObjectName(button.objectName() + QStringLiteral("Words"));
    TextStyle::setSize(*text, TextStyle::Size::Body, QFont::Medium);
    if (ink.isValid()) {
        // Words inside a button are drawn in its words' role.
        QPalette inked = text->palette();
        inked.setColor(QPalette::ButtonText, ink);
        text->setPalette(inked);
    }
    for (QLabel* part : { symbol, text })
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    face->addStretch();
    face->addWidget(symbol);
    face->addWidget(text);
    face->addStretch();
}

} // namespace

AuthView::AuthView(AppEnvironment& env, QWidget* parent)
    : AuthView(env, std::make_unique<DesktopUrlOpener>(), parent)
{ }

AuthView::AuthView(AppEnvironment& env, std::unique_ptr<UrlOpener> browser, QWidget* parent)
    : QWidget(parent)
    , m_prompter(env.prompter)
    , m_browser(std::move(browser))
    , m_state(std::make_unique<AuthState>(
          env.backend.auth(), *m_browser, AuthRedirect::resolve(AuthRedirect::configured())))
{
    setObjectName(QStringLiteral("authView"));
    setAccessibleName(QStringLiteral("Sign In"));

    auto* column = new QWidget(this);
    column->setMaximumWidth(ColumnWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto* logo = new QLabel(column);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setPixmap(Symbols::programMark(LogoSize, devicePixelRatioF()));
    logo->setAlignment(Qt::AlignCenter);
    logo->setAccessibleName(QStringLiteral("Veyrune"));
    layout->addWidget(logo);
    layout->addWidget(buildCard(env));

    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(4);
    m_switchPrompt = new QLabel(column);
    TextStyle::setSize(*m_switchPrompt, TextStyle::Size::Footnote);
    TextStyle::setColor(*m_switchPrompt, TextStyle::Color::Secondary);
    m_switchMode = new QPushButton(column);
    m_switchMode->setObjectName(QStringLiteral("switchModeButton"));
    // As wide as its words, so it follows the question beside it.
    ButtonLook::setLink(*m_switchMode);
    TextStyle::setSize(*m_switchMode, TextStyle::Size::Footnote, QFont::Medium);
    TextStyle::setColor(*m_switchMode, TextStyle::Color::Link);
    switchRow->addStretch();
    switchRow->addWidget(m_switchPrompt);
    switchRow->addWidget(m_switchMode);
    switchRow->addStretch();
    layout->addSpacing(-8);
    layout->addLayout(switchRow);
    layout->addWidget(buildProviders());

    m_busyRow = new QWidget(column);
    m_busyRow->setObjectName(QStringLiteral("busyRow"));
    auto* busy = new QHBoxLayout(m_busyRow);
    busy->setContentsMargins(0, 0, 0, 0);
    // A small spinner beside the words, turning in their colour.
    auto* spinner = new BusyRing(QStringLiteral("Signing in"), QColor(), SpinnerSide, m_busyRow);
    spinner->setObjectName(QStringLiteral("busySpinner"));
    m_busyText = new QLabel(QStringLiteral("Signing in..."), m_busyRow);
    m_busyText->setObjectName(QStringLiteral("busyText"));
    TextStyle::setSize(*m_busyText, TextStyle::Size::Footnote);
    TextStyle::setColor(*m_busyText, TextStyle::Color::Secondary);
    m_cancelBrowser = new QPushButton(QStringLiteral("Cancel"), m_busyRow);
    m_cancelBrowser->setObjectName(QStringLiteral("cancelBrowserButton"));
    busy->addStretch();
    busy->addWidget(spinner);
    busy->addWidget(m_busyText);
    busy->addWidget(m_cancelBrowser);
    busy->addStretch();
    layout->addWidget(m_busyRow);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(column, 1);
    centred->addStretch();
    outer->addStretch();
    outer->addLayout(centred);
    outer->addStretch();

    connect(m_switchMode, &QPushButton::clicked, this, [this] {
        m_state->setEmailAuthType(m_state->emailAuthType() == EmailAuthType::SignIn ? EmailAuthType::SignUp
                                                                                    : EmailAuthType::SignIn);
    });
    connect(m_submit, &QPushButton::clicked, this, [this] { m_state->submit(); });
    connect(m_apple, &QPushButton::clicked, this, [this] { m_state->performAppleOAuth(); });
    connect(m_google, &QPushButton::clicked, this, [this] { m_state->performGoogleOAuth(); });
    connect(m_cancelBrowser, &QPushButton::clicked, m_state.get(), &AuthState::cancelBrowserSignIn);
    connect(m_state.get(), &AuthState::changed, this, &AuthView::refresh);
    connect(m_state.get(), &AuthState::signedIn, this, &AuthView::signedIn);
    refresh();
}

AuthView::~AuthView() = default;

QLineEdit* AuthView::addField(
    QWidget* card, FocusPill*& pill, const QString& name, const QString& placeholder, AppEnvironment& env)
{
    pill = new FocusPill(env.theme, std::nullopt, card);
    auto* field = new UnstyledTextField(placeholder, pill);
    field->setObjectName(name);
    pill->setContent(field);
    card->layout()->addWidget(pill);
    return field;
}

QWidget* AuthView::buildCard(AppEnvironment& env)
{
    auto* card = new BlurView(BlurView::Material::Popover, this);
    card->setObjectName(QStringLiteral("emailCard"));
    card->setCornerRadius(12);
    // A fainter edge than other cards: the words' ink at 8 %, as a white one
    // would vanish on the light scheme's card.
    card->setEdgeOpacity(0.08);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    m_email = addField(card, m_emailPill, QStringLiteral("emailField"), QStringLiteral("Email"), env);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_password
        = addField(card, m_passwordPill, QStringLiteral("passwordField"), QStringLiteral("Password"), env);
    m_password->setEchoMode(QLineEdit::Password);
    m_confirm = addField(
        card, m_confirmPill, QStringLiteral("confirmField"), QStringLiteral("Confirm Password"), env);
    m_confirm->setEchoMode(QLineEdit::Password);

    const auto bind = [this](QLineEdit* field, void (AuthState::*set)(const QString&)) {
        connect(
            static_cast<UnstyledTextField*>(field), &UnstyledTextField::boundTextChanged, m_state.get(), set);
    };
    bind(m_email, &AuthState::setEmail);
    bind(m_password, &AuthState::setPassword);
    bind(m_confirm, &AuthState::setConfirmPassword);

    m_submit = new QPushButton(card);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setMinimumHeight(32);
    layout->addWidget(m_submit);
    return card;
}

QWidget* AuthView::buildProviders()
{
    auto* providers = new QWidget(this);
    auto* layout = new QVBoxLayout(providers);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* divider = new QWidget(providers);
    divider->setMaximumWidth(DividerWidth);
    auto* row = new QHBoxLayout(divider);
    row->setContentsMargins(0, 8, 0, 8);
    auto* orLabel = new QLabel(QStringLiteral("OR"), divider);
    TextStyle::setSize(*orLabel, TextStyle::Size::Caption);
    TextStyle::setColor(*orLabel, TextStyle::Color::Secondary);
    row->addWidget(Divider::line(divider), 1);
    row->addWidget(orLabel);
    row->addWidget(Divider::line(divider), 1);
    // As wide as it may be, centred.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(divider, 100);
    centred->addStretch(1);
    layout->addLayout(centred);

    m_apple = new QPushButton(providers);
    m_apple->setObjectName(QStringLiteral("appleButton"));
    m_apple->setMinimumHeight(ProviderButtonHeight);
    m_apple->setCursor(Qt::PointingHandCursor);
    ButtonLook::setFilled(*m_apple, ThemeColors::providerBlack(), ButtonLook::Shape::wide);
    setProviderFace(*m_apple, QStringLiteral("Sign in with Apple"),
        Symbols::tinted(QStringLiteral("applelogo"), ThemeColors::onFill())
            .pixmap(QSize(18, 18), devicePixelRatioF()),
        ThemeColors::onFill());
    layout->addWidget(m_apple);

    m_google = new QPushButton(providers);
    m_google->setObjectName(QStringLiteral("googleButton"));
    m_google->setMinimumHeight(ProviderButtonHeight);
    m_google->setCursor(Qt::PointingHandCursor);
    // A plain button: its mark and words on the page, with no patch or edge.
    m_google->setFlat(true);
    setProviderFace(*m_google, QStringLiteral("Sign in with Google"),
        Symbols::letterBadge(QStringLiteral("G"), 24, *m_google).pixmap(QSize(24, 24), devicePixelRatioF()));
    layout->addWidget(m_google);
    return providers;
}

void AuthView::refresh()
{
    const AuthState& state = *m_state;
    const bool signUp = state.emailAuthType() == EmailAuthType::SignUp;
    const bool busy = state.isSigningIn();

    static_cast<UnstyledTextField*>(m_email)->setBoundText(state.email());
    static_cast<UnstyledTextField*>(m_password)->setBoundText(state.password());
    static_cast<UnstyledTextField*>(m_confirm)->setBoundText(state.confirmPassword());
    for (QLineEdit* field : { m_email, m_password, m_confirm })
        field->setReadOnly(busy);
    m_confirmPill->setVisible(signUp);

    m_submit->setText(signUp ? QStringLiteral("Create Account") : QStringLiteral("Sign In"));
    m_submit->setEnabled(state.isFormValid() && !busy);

    m_switchPrompt->setText(
        signUp ? QStringLiteral("Already have an account?") : QStringLiteral("Don't have an account?"));
    m_switchMode->setText(signUp ? QStringLiteral("Sign in") : QStringLiteral("Sign up"));
    m_apple->setEnabled(!busy);
    m_google->setEnabled(!busy);
    m_busyText->setText(state.busyText());
    m_busyRow->setVisible(busy);
    m_cancelBrowser->setVisible(state.isWaitingForBrowser());
    if (state.showsMessage() && !m_alertOpen)
        showAlert(state.message());
}

QCoro::Task<void> AuthView::showAlert(QString message)
{
    m_alertOpen = true;
    QPointer<AuthView> self(this);
    co_await m_prompter.inform(this, QStringLiteral("Authentication Error"), message);
    if (!self)
        co_return;
    m_alertOpen = false;
    m_state->dismissMessage();
}

void AuthView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_email->hasFocus() && !m_password->hasFocus() && !m_confirm->hasFocus())
        m_email->setFocus();
    // Asked after the show has finished: a restored session leaves this
    // screen at once, and the program swaps it out then.
    QTimer::singleShot(0, m_state.get(), &AuthState::checkExistingSession);
}
