#include "ConnectionsPreferencesView.h"

#include "InvitationsSection.h"

#include "Veyrune/Account/State/ConnectionsState.h"
#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/LTRTextField.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>

namespace {

const QString Explanation = QStringLiteral(
    "Email addresses you enter below will only be visible to other users who enter your full address in "
    "order to invite you to Goals, Events, Tasks, or Appointments. Partial matches are never shown, and all "
    "connection requests require your approval. If you believe a user is misusing the connection system, "
    "you can report them when declining their invitation. Veyrune and its team will never use these email "
    "addresses to contact you. If you prefer not to share your email address, you can still connect with "
    "others who know your Display Name in its entirety. Feel free to use unique screen names or handles if "
    "you'd like extra privacy.");

// The add row's fill while its field has the focus, whatever the theme says.
constexpr double AddRowFocusOpacity = 0.8;

// Light words while the pill under the button is filled dark (its field has
// the focus and the theme's focus effect is on), the window's otherwise.
FocusAwareButtonStyle addButtonStyle(bool onDarkFill, const QPalette& palette)
{
    QColor focusedFill = ThemeColors::onFill();
    focusedFill.setAlphaF(0.10f);
    QColor quietFill = ThemeColors::onFill();
    quietFill.setAlphaF(0.06f);
    return { onDarkFill, focusedFill, quietFill, ThemeColors::onFill(), palette.color(QPalette::WindowText),
        {} };
}

} // namespace

ConnectionsPreferencesView::ConnectionsPreferencesView(AppEnvironment& env, QWidget* parent)
    : QWidget(parent)
    , m_state(new ConnectionsState(env.sync, env.notices, this))
{
    setObjectName(QStringLiteral("connectionsPreferences"));
    setWindowTitle(QStringLiteral("Connections"));
    setAccessibleName(QStringLiteral("Connections"));

    auto* content = new QWidget;
    auto* sections = new QVBoxLayout(content);
    sections->setSpacing(16);
    sections->addWidget(buildConnections(env));
    auto* invitations = new QGroupBox(QStringLiteral("Partner Invitations"), content);
    auto* invitationsLayout = new QVBoxLayout(invitations);
    invitationsLayout->addWidget(new InvitationsSection(*m_state, invitations));
    sections->addWidget(invitations);
    sections->addStretch();

    QScrollArea* scroll = ScrollPage::wrap(content, QStringLiteral("Connections"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(m_state, &ConnectionsState::changed, this, &ConnectionsPreferencesView::refresh);
    refresh();
}

ConnectionsPreferencesView::~ConnectionsPreferencesView()
{
    // The field's last focus change arrives while the window closes.
    disconnect(m_field, nullptr, this, nullptr);
}

QWidget* ConnectionsPreferencesView::buildConnections(AppEnvironment& env)
{
    auto* group = new QGroupBox(QStringLiteral("Connections"));
    auto* layout = new QVBoxLayout(group);

    auto* explanation = new QLabel(Explanation, group);
    explanation->setWordWrap(true);
    explanation->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*explanation, TextStyle::Size::Caption);
    TextStyle::setColor(*explanation, TextStyle::Color::Secondary);
    layout->addWidget(explanation);
    layout->addSpacing(2);

    // The bar's own row, with 4 of room above and below it.
    m_progress = new QWidget(group);
    m_progress->setObjectName(QStringLiteral("connectionsProgressRow"));
    auto* progress = new QVBoxLayout(m_progress);
    progress->setContentsMargins(0, 4, 0, 4);
    QProgressBar* bar = BusyBar::make(QStringLiteral("Loading connections"), QWIDGETSIZE_MAX, m_progress);
    bar->setObjectName(QStringLiteral("connectionsProgress"));
    progress->addWidget(bar);
    layout->addWidget(m_progress);

    m_error = new QLabel(group);
    m_error->setObjectName(QStringLiteral("connectionsError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    TextStyle::setSize(*m_error, TextStyle::Size::Caption);
    TextStyle::setColor(*m_error, TextStyle::Color::Error);
    layout->addWidget(m_error);

    m_addresses = new QWidget(group);
    m_addressesLayout = new QVBoxLayout(m_addresses);
    m_addressesLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_addresses);
    layout->addWidget(buildAddRow(env, group));
    layout->addWidget(&TextCap::hold(*m_field, QLatin1StringView("email")).note());
    return group;
}

QWidget* ConnectionsPreferencesView::buildAddRow(AppEnvironment& env, QWidget* parent)
{
    auto* pill = new FocusPill(env.theme, AddRowFocusOpacity, parent);
    auto* row = new QWidget(pill);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_field = new LTRTextField(QStringLiteral("Add connection email"), LTRTextField::ContentType::Email, row);
    m_field->setObjectName(QStringLiteral("connectionEmailField"));
    layout->addWidget(m_field, 1);
    auto* divider = new QFrame(row);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(22);
    auto* faded = new QGraphicsOpacityEffect(divider);
    faded->setOpacity(0.25);
    divider->setGraphicsEffect(faded);
    layout->addWidget(divider);
    m_add = new FocusAwareButton(QStringLiteral("Add"), addButtonStyle(false, palette()), row);
    m_add->setObjectName(QStringLiteral("addConnectionButton"));
    m_add->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(m_add);
    pill->setContent(row);

    connect(m_field, &UnstyledTextField::boundTextChanged, m_state, &ConnectionsState::setNewConnectionEmail);
    connect(pill, &FocusPill::focusFilledChanged, this,
        [this](bool filled) { m_add->setButtonStyle(addButtonStyle(filled, palette())); });
    connect(m_add, &QAbstractButton::clicked, this, [this] { m_state->addConnection(); });
    return pill;
}

void ConnectionsPreferencesView::refresh()
{
    m_progress->setVisible(m_state->isLoadingConnections());
    m_error->setText(m_state->connectionsError().value_or(QString()));
    m_error->setVisible(m_state->connectionsError().has_value());
    if (m_state->connectionEmails() != m_shownAddresses)
        rebuildAddresses();
    m_field->setBoundText(m_state->newConnectionEmail());
    m_add->setEnabled(m_state->canAddConnection());
}

void ConnectionsPreferencesView::rebuildAddresses()
{
    while (QLayoutItem* item = m_addressesLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& address : m_state->connectionEmails()) {
        auto* row = new QWidget(m_addresses);
        row->setObjectName(QStringLiteral("connectionRow"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(address, row);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label, 1);
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("removeConnectionButton"));
        remove->setAutoRaise(true);
        remove->setIcon(
            Symbols::tinted(QStringLiteral("trash"), TextStyle::color(TextStyle::Color::Error, palette())));
        remove->setToolTip(QStringLiteral("Remove %1").arg(address));
        remove->setAccessibleName(QStringLiteral("Remove %1").arg(address));
        layout->addWidget(remove);
        connect(remove, &QToolButton::clicked, this, [this, address] { m_state->removeConnection(address); });
        m_addressesLayout->addWidget(row);
    }
    m_shownAddresses = m_state->connectionEmails();
}

void ConnectionsPreferencesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_state->appear();
}
