#include "PlainSidebar.h"

#include "ItemListView.h"

#include "Veyrune/MainWindow/State/ItemListModel.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The kinds the sidebar offers: "All" while any kind is, then each offered kind, then the calendar.
QList<SidebarViewType> offeredViews(const MainWindowSettings& settings)
{
    static const std::pair<SidebarViewType, ItemKind> kinds[] { { SidebarViewType::goals, ItemKind::goal },
        { SidebarViewType::tasks, ItemKind::task }, { SidebarViewType::habits, ItemKind::habit },
        { SidebarViewType::events, ItemKind::event },
        { SidebarViewType::appointments, ItemKind::appointment },
        { SidebarViewType::reminders, ItemKind::reminder },
        { SidebarViewType::odysseys, ItemKind::odyssey } };
    QList<SidebarViewType> views;
    for (const auto& [view, kind] : kinds) {
        if (settings.shows(kind))
            views.append(view);
    }
    if (!views.isEmpty())
        views.prepend(SidebarViewType::all);
    if (settings.showCalendar())
        views.append(SidebarViewType::calendar);
    return views;
}

} // namespace

PlainSidebar::PlainSidebar(MainWindowState& state, QWidget* parent)
    : SidebarColumn(state, parent)
    , m_kinds(new QComboBox(this))
    , m_sort(new QPushButton(this))
    , m_badge(new QLabel(this))
{
    setObjectName(QStringLiteral("sidebar"));
    setAccessibleName(QStringLiteral("Sidebar"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::AlternateBase);
    m_kinds->setObjectName(QStringLiteral("sidebarKind"));
    m_kinds->setAccessibleName(QStringLiteral("Show"));
    m_sort->setObjectName(QStringLiteral("sortMode"));
    m_sort->setAccessibleName(QStringLiteral("Sort"));
    m_sort->setToolTip(QStringLiteral("Sort"));
    m_sort->setIcon(QIcon::fromTheme(QStringLiteral("view-sort-ascending")));
    m_sort->setText(QStringLiteral("&Sort"));
    m_sort->setFlat(true);
    auto* sortMenu = new QMenu(m_sort);
    for (GoalSortMode mode : GoalSortModes::allCases()) {
        QAction* action = sortMenu->addAction(GoalSortModes::rawValue(mode), this,
            [this, mode] { this->state().lists().setOwnSortMode(ItemKind::goal, mode); });
        action->setCheckable(true);
        connect(sortMenu, &QMenu::aboutToShow, action,
            [this, action, mode] { action->setChecked(this->state().lists().sortModes().goals == mode); });
    }
    m_sort->setMenu(sortMenu);
    m_badge->setObjectName(QStringLiteral("invitationsBadge"));
    m_badge->setTextFormat(Qt::PlainText);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(12, 10, 8, 4);
    top->addWidget(m_kinds, 1);
    top->addWidget(m_badge);
    top->addWidget(m_sort);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(createListBody(this), 1);

    fillKinds();
    connect(m_kinds, &QComboBox::activated, this, [this](int index) {
        this->state().setCurrentSidebarView(SidebarViewType(m_kinds->itemData(index).toInt()));
    });
    connect(&state, &MainWindowState::sidebarViewChanged, this, &PlainSidebar::fillKinds);
    connect(&state.settings(), &MainWindowSettings::changed, this, [this](const QString& key) {
        if (key.startsWith(u"profile.show"))
            fillKinds();
    });
    connect(&state.invitations(), &InvitationCount::countChanged, this, &PlainSidebar::showBadge);
    showBadge(state.invitations().count());
}

QWidget* PlainSidebar::createListBody(QWidget* parent)
{
    auto* model = new ItemListModel(state());
    auto* view = new ItemListView(state(), *model, parent);
    model->setParent(view);
    return view;
}

void PlainSidebar::fillKinds()
{
    const QSignalBlocker quiet(m_kinds);
    m_kinds->clear();
    for (SidebarViewType view : offeredViews(state().settings()))
        m_kinds->addItem(SidebarViewTypes::rawValue(view), int(view));
    m_kinds->setCurrentIndex(m_kinds->findData(int(state().currentSidebarView())));
    m_sort->setVisible(state().currentSidebarView() != SidebarViewType::calendar);
}

void PlainSidebar::showBadge(int count)
{
    m_badge->setVisible(count > 0);
    m_badge->setText(QStringLiteral("✉ %1").arg(count));
    m_badge->setToolTip(count == 1 ? QStringLiteral("1 invitation waits for your answer")
                                   : QStringLiteral("%1 invitations wait for your answer").arg(count));
}
