#include "AdminPreferencesView.h"

#include "PreferencesForm.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPushButton* actionButton(const QString& name, const QString& text, const QString& symbol, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    Symbols::setInkIcon(*button, symbol);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

AdminPreferencesView::AdminPreferencesView(AdminModeManager& admin, QWidget* parent)
    : QWidget(parent)
    , m_admin(admin)
    , m_mode(new ToggleSwitch(this))
    , m_statusSymbol(new QLabel(this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("adminPreferences"));
    setMinimumSize(500, 400);
    QVBoxLayout* page = PreferencesForm::page(*this, QStringLiteral("Admin Settings"));

    QVBoxLayout* intro = PreferencesForm::section(*page);
    auto* crownLine = new QHBoxLayout;
    QLabel* crown = Symbols::label(
        QStringLiteral("crown.fill"), ThemeColors::mark(ThemeColors::Role::Premium, palette()), 18, this);
    auto* controls = new QLabel(QStringLiteral("Admin Controls"), this);
    controls->setFont(TextStyle::font(TextStyle::Size::Headline));
    crownLine->addWidget(crown);
    crownLine->addWidget(controls, 1);
    intro->addLayout(crownLine);
    intro->addWidget(
        PreferencesForm::note(QStringLiteral("These controls are only visible to admin users and "
                                             "allow you to test the app as different user types."),
            this, true));

    QVBoxLayout* mode = PreferencesForm::section(*page, QStringLiteral("View Mode"));
    m_mode->setObjectName(QStringLiteral("adminModeSwitch"));
    m_mode->setText(QStringLiteral("Admin Mode"));
    auto* modeLine = new QHBoxLayout;
    auto* modeWords = new QVBoxLayout;
    modeWords->setSpacing(4);
    modeWords->addWidget(new QLabel(QStringLiteral("Admin Mode"), this));
    modeWords->addWidget(
        PreferencesForm::note(QStringLiteral("Show admin controls and features"), this, true));
    modeLine->addLayout(modeWords, 1);
    modeLine->addWidget(m_mode);
    mode->addLayout(modeLine);
    auto* statusLine = new QHBoxLayout;
    m_status->setObjectName(QStringLiteral("adminModeStatus"));
    m_status->setFont(TextStyle::font(TextStyle::Size::Subheadline));
    TextStyle::setColor(*m_status, TextStyle::Color::Secondary);
    statusLine->addWidget(m_statusSymbol);
    statusLine->addWidget(m_status, 1);
    mode->addLayout(statusLine);
    mode->addWidget(
        PreferencesForm::note(QStringLiteral("When disabled, you'll see the app exactly as a regular "
                                             "user would, with no admin controls visible."),
            this));

    QVBoxLayout* quick = PreferencesForm::section(*page, QStringLiteral("Quick Actions"));
    auto* regular = actionButton(QStringLiteral("viewAsRegularUser"), QStringLiteral("View as Regular User"),
        QStringLiteral("person.fill"), this);
    auto* asAdmin = actionButton(
        QStringLiteral("viewAsAdmin"), QStringLiteral("View as Admin"), QStringLiteral("crown.fill"), this);
    quick->addWidget(regular, 0, Qt::AlignLeft);
    quick->addWidget(asAdmin, 0, Qt::AlignLeft);

    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("adminDone"));
    done->setAutoDefault(false);
    PreferencesForm::section(*page)->addWidget(done, 0, Qt::AlignRight);

    connect(m_mode, &ToggleSwitch::toggled, this, [this](bool on) {
        m_admin.setAdminModeEnabled(on);
        refresh();
    });
    connect(regular, &QPushButton::clicked, this, [this] {
        m_admin.setAdminModeEnabled(false);
        refresh();
    });
    connect(asAdmin, &QPushButton::clicked, this, [this] {
        m_admin.setAdminModeEnabled(true);
        refresh();
    });
    connect(done, &QPushButton::clicked, this, [this] { window()->close(); });
    refresh();
}

void AdminPreferencesView::refresh()
{
    const bool on = m_admin.adminModeEnabled();
    {
        const QSignalBlocker quiet(m_mode);
        m_mode->setChecked(on);
    }
    m_status->setText(on ? QStringLiteral("Admin UI visible") : QStringLiteral("Viewing as regular user"));
    m_statusSymbol->setPixmap(Symbols::pixmap(
        on ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("eye.slash.fill"), { 16, 16 },
        ThemeColors::mark(on ? ThemeColors::Role::Success : ThemeColors::Role::Warning, palette()),
        devicePixelRatioF()));
}
