#include "SignInForm.h"

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

SignInForm::SignInForm(BackendClient& backend, std::function<void()> onSignedIn, QWidget* parent)
    : QWidget(parent)
    , m_backend(backend)
    , m_onSignedIn(std::move(onSignedIn))
    , m_email(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_signIn(new QPushButton(QStringLiteral("&Sign In"), this))
    , m_create(new QPushButton(QStringLiteral("Create &Account"), this))
    , m_error(new QLabel(this))
{
    setObjectName(QStringLiteral("signIn"));
    setAccessibleName(QStringLiteral("Sign In"));
    auto* heading = new QLabel(QStringLiteral("Welcome to Veyrune"), this);
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignHCenter);
    auto* lead = new QLabel(QStringLiteral("Sign in to plan your goals, tasks and habits."), this);
    lead->setAlignment(Qt::AlignHCenter);
    lead->setForegroundRole(QPalette::PlaceholderText);

    m_email->setObjectName(QStringLiteral("email"));
    m_email->setPlaceholderText(QStringLiteral("you@example.com"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_signIn->setObjectName(QStringLiteral("signInButton"));
    m_signIn->setDefault(true);
    m_create->setObjectName(QStringLiteral("createAccountButton"));
    m_error->setObjectName(QStringLiteral("signInError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    QPalette red = m_error->palette();
    red.setColor(QPalette::WindowText, QColor(0xC0, 0x39, 0x2B));
    m_error->setPalette(red);
    m_error->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&E-mail:"), m_email);
    form->addRow(QStringLiteral("&Password:"), m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_create);
    buttons->addStretch(1);
    buttons->addWidget(m_signIn);
    auto* card = new QWidget(this);
    card->setMaximumWidth(420);
    auto* inner = new QVBoxLayout(card);
    inner->setSpacing(14);
    inner->addWidget(heading);
    inner->addWidget(lead);
    inner->addSpacing(10);
    inner->addLayout(form);
    inner->addWidget(m_error);
    inner->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(card, 0, Qt::AlignHCenter);
    layout->addStretch(2);

    connect(m_signIn, &QPushButton::clicked, this, [this] { submit(Mode::signIn); });
    connect(m_create, &QPushButton::clicked, this, [this] { submit(Mode::createAccount); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] { submit(Mode::signIn); });
    connect(m_email, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
}

void SignInForm::setBusy(bool busy)
{
    for (QWidget* input : std::initializer_list<QWidget*> { m_email, m_password, m_signIn, m_create })
        input->setEnabled(!busy);
    m_signIn->setText(busy ? QStringLiteral("Signing In…") : QStringLiteral("&Sign In"));
}

QCoro::Task<void> SignInForm::submit(Mode mode)
{
    const QString email = m_email->text().trimmed();
    const QString password = m_password->text();
    if (email.isEmpty() || password.isEmpty()) {
        m_error->setText(QStringLiteral("Enter your e-mail address and password."));
        m_error->show();
        co_return;
    }
    QPointer<SignInForm> self(this);
    setBusy(true);
    m_error->hide();
    QString failure;
    if (mode == Mode::signIn) {
        const auto session = co_await m_backend.auth().signIn(email, password);
        if (!session)
            failure = session.error().description();
    } else {
        const auto account = co_await m_backend.auth().signUp(email, password);
        if (!account)
            failure = account.error().description();
        else if (!m_backend.auth().currentUser())
            failure = QStringLiteral("Your account is made. Confirm your e-mail address, then sign in.");
    }
    if (!self)
        co_return;
    setBusy(false);
    if (!failure.isEmpty()) {
        m_error->setText(failure);
        m_error->show();
        m_password->selectAll();
        m_password->setFocus();
        co_return;
    }
    m_onSignedIn();
}
