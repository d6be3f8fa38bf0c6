#include "PreferencesWindow.h"

#include "PreferencesTabList.h"
#include "ProfileAvatar.h"
#include "Veyrune/Preferences/State/PreferencesHeader.h"
#include "Veyrune/Preferences/State/PreferencesRouting.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
constexpr int TabRole = Qt::UserRole;
} // namespace

PreferencesWindow::PreferencesWindow(AppEnvironment* env, const PreferencesPages& pages,
    AdminModeManager& admin, UserDefaults& defaults, QWidget* parent)
    : QDialog(parent)
    , m_env(env)
    , m_pages(pages)
    , m_admin(admin)
    , m_routing(new PreferencesRouting(defaults, this))
    , m_headerButton(new QPushButton(this))
    , m_avatar(nullptr)
    , m_name(new QLabel(m_headerButton))
    , m_rows(new PreferencesTabList(this))
    , m_detail(new QVBoxLayout)
{
    setObjectName(QStringLiteral("preferencesWindow"));
    setWindowTitle(QStringLiteral("Preferences"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(900, 700);

    // The header stands for the Account tab; it is no default button, so
    // Return in a page never lands on it.
    m_headerButton->setObjectName(QStringLiteral("preferencesUserHeader"));
    m_headerButton->setFlat(true);
    m_headerButton->setAutoDefault(false);
    m_headerButton->setMinimumHeight(56);
    auto* headerLine = new QHBoxLayout(m_headerButton);
    headerLine->setContentsMargins(8, 8, 8, 8);
    headerLine->setSpacing(12);
    if (env) {
        m_avatar = new ProfileAvatar(env->theme, 40, QStringLiteral("person.circle.fill"), m_headerButton);
        m_avatar->setObjectName(QStringLiteral("preferencesAvatar"));
        headerLine->addWidget(m_avatar);
        m_header = new PreferencesHeader(*env, this);
        connect(m_header, &PreferencesHeader::changed, this, &PreferencesWindow::refreshHeader);
    }
    m_name->setObjectName(QStringLiteral("preferencesUserName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setFont(TextStyle::font(TextStyle::Size::Headline));
    headerLine->addWidget(m_name, 1);
    connect(m_headerButton, &QPushButton::clicked, this,
        [this] { m_routing->setSelectedTab(PreferencesTab::Account); });

    m_rows->setObjectName(QStringLiteral("preferencesTabList"));
    m_rows->setAccessibleName(QStringLiteral("Preferences tabs"));
    m_rows->setFrameShape(QFrame::NoFrame);
    m_rows->setIconSize({ 18, 18 });
    // A sidebar: the rows sit on the window's background, not on a text field's.
    m_rows->viewport()->setBackgroundRole(QPalette::Window);
    m_rows->setMouseTracking(true);
    connect(m_rows, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            m_routing->setSelectedTab(PreferencesTab(item->data(TabRole).toInt()));
    });

    auto* sidebar = new QWidget(this);
    sidebar->setObjectName(QStringLiteral("preferencesSidebar"));
    sidebar->setFixedWidth(SidebarWidth);
    auto* sideColumn = new QVBoxLayout(sidebar);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->addWidget(m_headerButton);
    sideColumn->addWidget(m_rows, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sidebar);
    layout->addLayout(m_detail, 1);

    connect(m_routing, &PreferencesRouting::selectedTabChanged, this, [this] {
        refreshRows();
        showPage();
    });
    connect(&m_admin, &AdminModeManager::isActualAdminChanged, this, [this] {
        refreshRows();
        showPage();
    });
    // A push button that once had the focus stays the dialog's default:
    // drawn as one, pressed by Return from anywhere. Never here.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this)
            dropDefaultButtons();
    });
    refreshHeader();
    refreshRows();
    showPage();
}

PreferencesWindow::~PreferencesWindow() = default;

void PreferencesWindow::showTab(const QString& title)
{
    if (const std::optional<PreferencesTab> tab = PreferencesTabs::fromTitle(title))
        m_routing->setSelectedTab(*tab);
}

void PreferencesWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_env)
        return;
    m_routing->honourConnectionsRequest();
    // The admin status is asked once the profile is in, as the header's words are.
    m_header->load([this] { m_admin.loadAdminStatus(); });
    refreshRows();
    // A page made for this showing is not made twice; a window shown again makes its page afresh.
    const bool fresh = m_page && m_pageIsFresh
        && m_pageTab == m_routing->shownTab([this](PreferencesTab tab) { return listed(tab); });
    if (!fresh)
        showPage();
    m_pageIsFresh = false;
}

// The tabs' symbols are drawn in the window's ink: a switch of scheme draws them again.
void PreferencesWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshRows();
}

void PreferencesWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Reached only when the focused control left Return unused; a button
    // that does not press itself on Return still answers it here.
    if (auto* button = qobject_cast<QAbstractButton*>(focusWidget());
        button && button->isEnabled() && !button->isCheckable())
        button->animateClick();
}

void PreferencesWindow::dropDefaultButtons()
{
    const QWidget* focused = focusWidget();
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isDefault() && button != focused)
            button->setDefault(false);
    }
}

PreferencesContext PreferencesWindow::context() const
{
    return PreferencesContext { m_admin.isActualAdmin() };
}

bool PreferencesWindow::listed(PreferencesTab tab) const
{
    return m_env && m_pages.listed(tab, context());
}

void PreferencesWindow::refreshHeader()
{
    const QString name = m_header ? m_header->shownName() : QStringLiteral("User");
    m_name->setText(name);
    m_headerButton->setAccessibleName(QStringLiteral("Account, ") + name);
    if (m_avatar && m_header)
        m_avatar->setLoading(m_header->isLoadingPicture());
}

void PreferencesWindow::refreshRows()
{
    const QSignalBlocker quiet(m_rows);
    m_rows->clear();
    const PreferencesTab selected = m_routing->selectedTab();
    for (const PreferencesTab tab :
        PreferencesRouting::visibleTabs([this](PreferencesTab tab) { return listed(tab); })) {
        // The current tab's symbol is in the words' colour on its plate.
        const QString symbol = PreferencesTabs::symbol(tab);
        auto* row = new QListWidgetItem(tab == selected
                ? Symbols::tinted(symbol, palette().color(QPalette::HighlightedText))
                : Symbols::icon(symbol, palette()),
            PreferencesTabs::title(tab), m_rows);
        row->setData(TabRole, int(tab));
        if (tab == selected)
            m_rows->setCurrentItem(row);
    }
}

void PreferencesWindow::showPage()
{
    // The old page may be the one whose signal brought us here: it goes
    // once that signal is done.
    if (m_page) {
        m_page->hide();
        m_detail->removeWidget(m_page);
        m_page->setParent(nullptr);
        m_page->deleteLater();
        m_page = nullptr;
    }
    if (!m_env) {
        auto* signedOut = new QLabel(QStringLiteral("Sign in to change your preferences."), this);
        signedOut->setObjectName(QStringLiteral("preferencesSignedOut"));
        signedOut->setAlignment(Qt::AlignCenter);
        TextStyle::setColor(*signedOut, TextStyle::Color::Secondary);
        m_page = signedOut;
    } else {
        const PreferencesTab tab = m_routing->shownTab([this](PreferencesTab tab) { return listed(tab); });
        const PreferencesPage* page = m_pages.find(tab);
        if (!page)
            return;
        m_page = page->create(*m_env, this);
        m_pageTab = tab;
    }
    m_pageIsFresh = true;
    m_detail->addWidget(m_page);
    m_page->show();
}
