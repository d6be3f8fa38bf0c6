#include "AccountPreferencesView.h"

#include "PreferencesForm.h"
#include "ProfileAvatar.h"
#include "Veyrune/Preferences/State/AccountState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/UnstyledTextField.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    made->setAutoDefault(false);
    return made;
}

// A form label with its mark in front.
QWidget* rowLabel(QWidget* mark, const QString& text, QWidget* parent)
{
    auto* label = new QWidget(parent);
    auto* line = new QHBoxLayout(label);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    mark->setParent(label);
    line->addWidget(mark);
    line->addWidget(new QLabel(text, label));
    return label;
}

QWidget* rowLabel(const QString& symbol, const QString& text, QWidget* parent)
{
    return rowLabel(Symbols::inkLabel(symbol, 16, nullptr), text, parent);
}

} // namespace

AccountPreferencesView::AccountPreferencesView(AppEnvironment& env, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_state(std::make_unique<AccountState>(env))
    , m_changePhoto(button(QStringLiteral("changePhoto"), QStringLiteral("Change Photo"), this))
    , m_name(new UnstyledTextField(QString(), this))
    , m_signedIn(new QLabel(this))
    , m_purging(BusyBar::make(QStringLiteral("Deleting goals"), 200, this))
    , m_purgeError(PreferencesForm::errorLine(QStringLiteral("purgeError"), this))
    , m_signOut(button(QStringLiteral("preferencesSignOut"), QStringLiteral("Sign Out"), this))
    , m_saveError(PreferencesForm::errorLine(QStringLiteral("saveError"), this))
    , m_save(button(QStringLiteral("saveDisplayName"), QStringLiteral("Save"), this))
{
    setObjectName(QStringLiteral("accountPreferences"));
    QVBoxLayout* page = PreferencesForm::page(*this, QStringLiteral("Account"));

    auto* profile = new QFormLayout;
    profile->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* photoLine = new QHBoxLayout;
    photoLine->setSpacing(16);
    m_avatar = new ProfileAvatar(env.theme, 60, QStringLiteral("person.circle.fill"), this);
    m_avatar->setObjectName(QStringLiteral("accountAvatar"));
    photoLine->addWidget(m_avatar);
    TextStyle::setSize(*m_changePhoto, TextStyle::Size::Caption);
    photoLine->addWidget(m_changePhoto);
    photoLine->addStretch(1);
    // The label's mark is the picture itself, small, once there is one.
    auto* thumbnail = new ProfileAvatar(env.theme, 20, QStringLiteral("photo"), nullptr);
    thumbnail->setAccessibleName(QStringLiteral("Profile photo thumbnail"));
    profile->addRow(rowLabel(thumbnail, QStringLiteral("Profile Photo"), this), photoLine);
    m_name->setObjectName(QStringLiteral("displayNameField"));
    m_name->setAccessibleName(QStringLiteral("Display name"));
    // Dark while typed in when the theme's focus effect is on, as the other
    // fields of the preferences are.
    auto* namePill = new FocusPill(env.theme, 0.8, this);
    m_name->setParent(namePill);
    namePill->setContent(m_name);
    profile->addRow(rowLabel(QStringLiteral("person"), QStringLiteral("Display name"), this), namePill);
    profile->addRow(nullptr, &TextCap::hold(*m_name, QLatin1StringView("display_name")).note());
    m_signedIn->setObjectName(QStringLiteral("signedInAs"));
    m_signedIn->setTextFormat(Qt::PlainText);
    TextStyle::setColor(*m_signedIn, TextStyle::Color::Secondary);
    profile->addRow(
        rowLabel(QStringLiteral("person.badge.key"), QStringLiteral("Primary sign-in"), this), m_signedIn);
    PreferencesForm::section(*page, QStringLiteral("Profile"))->addLayout(profile);

    QVBoxLayout* danger = PreferencesForm::section(*page, QStringLiteral("Danger Zone"));
    auto* purge = button(QStringLiteral("deleteAllGoals"), QStringLiteral("Delete All Goals"), this);
    ButtonLook::setFilled(*purge, ColorNames::colorFromName(QStringLiteral("red")));
    danger->addWidget(purge, 0, Qt::AlignLeft);
    danger->addWidget(PreferencesForm::note(
        QStringLiteral("Permanently deletes all your goals and related data. Your account remains active."),
        this));
    danger->addWidget(m_purging);
    danger->addWidget(m_purgeError);

    TextStyle::setColor(*m_signOut, TextStyle::Color::Error);
    PreferencesForm::section(*page)->addWidget(m_signOut);
    PreferencesForm::section(*page)->addWidget(m_saveError);
    ButtonLook::setFilled(*m_save);
    PreferencesForm::section(*page)->addWidget(m_save, 0, Qt::AlignRight);

    connect(m_name, &QLineEdit::textEdited, m_state.get(), &AccountState::setDisplayName);
    connect(m_changePhoto, &QPushButton::clicked, this, &AccountPreferencesView::choosePhoto);
    connect(purge, &QPushButton::clicked, this, &AccountPreferencesView::confirmPurge);
    connect(m_signOut, &QPushButton::clicked, this, &AccountPreferencesView::confirmSignOut);
    connect(
        m_save, &QPushButton::clicked, m_state.get(), [state = m_state.get()] { state->saveDisplayName(); });
    connect(m_state.get(), &AccountState::changed, this, &AccountPreferencesView::refresh);
    connect(&env.defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key == u"isSigningOut")
            refresh();
    });
    m_state->loadCachedProfile();
}

AccountPreferencesView::~AccountPreferencesView() = default;

void AccountPreferencesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_state->loadProfile();
}

void AccountPreferencesView::refresh()
{
    const AccountState& state = *m_state;
    if (m_name->text() != state.displayName())
        m_name->setText(state.displayName());
    m_signedIn->setText(state.signedInText());
    m_avatar->setLoading(state.isLoadingPicture());
    m_changePhoto->setEnabled(!state.isUploadingPicture());
    BusyBar::label(*m_changePhoto, state.isUploadingPicture(), QStringLiteral("Change Photo"),
        QStringLiteral("Uploading photo"));
    m_purging->setVisible(state.isPurgingGoals());
    PreferencesForm::showError(*m_purgeError, state.purgeError().value_or(QString()));
    const bool signingOut = state.isSigningOut();
    m_signOut->setEnabled(!signingOut);
    m_signOut->setText(signingOut ? QStringLiteral("Signing Out...") : QStringLiteral("Sign Out"));
    BusyBar::besideWords(*m_signOut, signingOut, QStringLiteral("Signing Out..."));
    PreferencesForm::showError(*m_saveError, state.saveError().value_or(QString()));
    m_save->setEnabled(!state.isSaving());
    m_save->setText(state.isSaving() ? QStringLiteral("Saving…") : QStringLiteral("Save"));
}

void AccountPreferencesView::choosePhoto()
{
    Prompter::FileRequest request;
    request.title = QStringLiteral("Select a profile picture");
    request.nameFilters = { QStringLiteral("Images (*.png *.jpg *.jpeg *.heic)") };
    [](QPointer<AccountPreferencesView> self, Prompter& prompter,
        Prompter::FileRequest request) -> QCoro::Task<void> {
        const std::optional<QString> path = co_await prompter.pickFile(self, request);
        if (!self || !path)
            co_return;
        co_await self->m_state->uploadProfilePicture(*path);
    }(this, m_env.prompter, request);
}

void AccountPreferencesView::confirmPurge()
{
    [](QPointer<AccountPreferencesView> self, Prompter& prompter) -> QCoro::Task<void> {
        const bool confirmed = co_await prompter.confirm(self, QStringLiteral("Delete All Goals?"),
            QStringLiteral("This will permanently delete all of your goals and their related data (notes, "
                           "files, time tracking). This cannot be undone. Your account will remain active."),
            QStringLiteral("Delete All Goals"), Prompter::ButtonRole::Destructive);
        if (!self || !confirmed)
            co_return;
        co_await self->m_state->purgeAllGoals();
    }(this, m_env.prompter);
}

// Signing out wipes this computer's copy of the data, so it is never the
// answer to a stray Return: the button is no default, and it asks first.
void AccountPreferencesView::confirmSignOut()
{
    [](QPointer<AccountPreferencesView> self, Prompter& prompter) -> QCoro::Task<void> {
        const bool confirmed = co_await prompter.confirm(self, QStringLiteral("Sign Out?"),
            QStringLiteral("Your items are removed from this computer when you sign out. Everything that "
                           "has been synced stays in your account and comes back when you sign in again."),
            QStringLiteral("Sign Out"), Prompter::ButtonRole::Destructive);
        if (!self || !confirmed)
            co_return;
        self->m_state->requestSignOut();
    }(this, m_env.prompter);
}
