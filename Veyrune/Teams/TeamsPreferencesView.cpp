#include "TeamsPreferencesView.h"

#include "AddTeamMemberSheet.h"
#include "CreateTeamSheet.h"
#include "TeamDetailSheet.h"
#include "TeamRowButton.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Teams/State/CreateTeamState.h"
#include "Veyrune/Teams/State/SyncTeamAdmin.h"
#include "Veyrune/Teams/State/TeamsTabState.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum Page { LoadingPage, EmptyPage, ListPage };

// The empty state's badge: the teams symbol on a faint circle of the theme's colour.
QPixmap badge(const QWidget& widget, const QColor& tint)
{
    constexpr int Side = 120;
    const qreal ratio = widget.devicePixelRatioF();
    QPixmap picture(QSize(Side, Side) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor faint = tint;
    faint.setAlphaF(0.1f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faint);
    painter.drawEllipse(QRectF(0, 0, Side, Side));
    Symbols::paint(painter, QRectF(36, 36, 48, 48), QStringLiteral("person.3.fill"), tint);
    painter.end();
    return picture;
}

} // namespace

TeamsPreferencesView::TeamsPreferencesView(AppEnvironment& env, QWidget* parent)
    : TeamsPreferencesView(env, std::make_shared<SyncTeamAdmin>(env.sync), parent)
{ }

TeamsPreferencesView::TeamsPreferencesView(
    AppEnvironment& env, std::shared_ptr<TeamAdmin> admin, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_pictures { env.theme, env.backend.storage(), env.images }
    , m_state(std::make_unique<TeamsTabState>(std::move(admin)))
    , m_pages(new QStackedWidget(this))
    , m_list(new QWidget)
    , m_rows(new QVBoxLayout(m_list))
    , m_newTeam(new QPushButton(QStringLiteral("New Team")))
    , m_badge(new QLabel)
    , m_create(new QPushButton(QStringLiteral("Create Team")))
{
    setObjectName(QStringLiteral("teamsPreferences"));
    setAccessibleName(QStringLiteral("Teams"));
    setWindowTitle(accessibleName());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* titles = new QVBoxLayout;
    titles->setContentsMargins(20, 16, 20, 8);
    titles->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Teams"), this);
    TextStyle::setSize(*title, TextStyle::Size::Title2, QFont::DemiBold);
    titles->addWidget(title);
    titles->addWidget(SectionLook::secondaryLabel(QStringLiteral("Manage accountability groups"), this));
    column->addLayout(titles);

    auto* loading = new QWidget(m_pages);
    loading->setObjectName(QStringLiteral("teamsLoading"));
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setSpacing(16);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(
        BusyBar::make(QStringLiteral("Loading teams"), 160, loading), 0, Qt::AlignHCenter);
    loadingColumn->addWidget(
        SectionLook::secondaryLabel(QStringLiteral("Loading teams..."), loading), 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    m_pages->insertWidget(LoadingPage, loading);
    m_pages->insertWidget(EmptyPage, emptyState());

    auto* listPage = new QWidget(m_pages);
    auto* listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 12, 20, 12);
    auto* yours = SectionLook::secondaryLabel(QStringLiteral("Your Teams"), listPage);
    TextStyle::setSize(*yours, TextStyle::Size::Headline);
    header->addWidget(yours);
    header->addStretch(1);
    m_newTeam->setParent(listPage);
    m_newTeam->setObjectName(QStringLiteral("newTeam"));
    TextStyle::setSize(*m_newTeam, TextStyle::Size::Subheadline);
    m_newTeam->setFlat(true);
    header->addWidget(m_newTeam);
    listColumn->addLayout(header);
    listColumn->addWidget(Divider::line(listPage));
    m_rows->setContentsMargins(20, 20, 20, 20);
    m_rows->setSpacing(12);
    listColumn->addWidget(ScrollPage::wrap(m_list, QStringLiteral("Your Teams"), listPage), 1);
    m_pages->insertWidget(ListPage, listPage);
    column->addWidget(m_pages, 1);

    connect(m_newTeam, &QPushButton::clicked, this, &TeamsPreferencesView::openCreateTeam);
    connect(m_state.get(), &TeamsTabState::changed, this, &TeamsPreferencesView::refresh);
    connect(&m_env.theme, &ThemeManager::themeChanged, this, &TeamsPreferencesView::recolour);
    recolour();
}

TeamsPreferencesView::~TeamsPreferencesView() = default;

void TeamsPreferencesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_state->loadTeams();
}

QWidget* TeamsPreferencesView::emptyState()
{
    auto* empty = new QWidget(m_pages);
    empty->setObjectName(QStringLiteral("teamsEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->setSpacing(24);
    column->addStretch(1);
    m_badge->setParent(empty);
    m_badge->setObjectName(QStringLiteral("teamsBadge"));
    column->addWidget(m_badge, 0, Qt::AlignHCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    auto* noTeams = new QLabel(QStringLiteral("No Teams Yet"), empty);
    TextStyle::setSize(*noTeams, TextStyle::Size::Title2, QFont::DemiBold);
    texts->addWidget(noTeams, 0, Qt::AlignHCenter);
    auto* hint = SectionLook::secondaryLabel(
        QStringLiteral("Create your first team to group accountability partners"), empty);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignHCenter);
    hint->setContentsMargins(40, 0, 40, 0);
    texts->addWidget(hint);
    column->addLayout(texts);
    m_create->setParent(empty);
    m_create->setObjectName(QStringLiteral("createFirstTeam"));
    m_create->setIcon(Symbols::tinted(QStringLiteral("plus.circle.fill"), ThemeColors::onFill()));
    m_create->setDefault(true);
    TextStyle::setSize(*m_create, TextStyle::Size::Headline);
    // Its words stand 24 in from the fill's sides and 12 from its top and bottom.
    m_create->setMinimumSize(m_create->sizeHint().grownBy(QMargins(24, 12, 24, 12)));
    column->addWidget(m_create, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(m_create, &QPushButton::clicked, this, &TeamsPreferencesView::openCreateTeam);
    return empty;
}

// Everything in the theme's colour is painted again, the team cards' avatars
// with the rest, so an open tab follows a switch of theme at once.
void TeamsPreferencesView::recolour()
{
    const QColor tint = SectionLook::tint(m_env.theme, *this);
    m_newTeam->setIcon(Symbols::tinted(QStringLiteral("plus"), tint));
    SectionLook::setTextColor(*m_newTeam, tint);
    m_badge->setPixmap(badge(*this, tint));
    ButtonLook::setFilled(*m_create, tint);
    refresh();
}

void TeamsPreferencesView::refresh()
{
    switch (m_state->content()) {
    case TeamsTabState::Content::loading:
        m_pages->setCurrentIndex(LoadingPage);
        return;
    case TeamsTabState::Content::empty:
        m_pages->setCurrentIndex(EmptyPage);
        return;
    case TeamsTabState::Content::list:
        m_pages->setCurrentIndex(ListPage);
        break;
    }
    SectionLook::clearRows(*m_rows);
    for (const TeamWithMembers& team : m_state->teams())
        m_rows->addWidget(teamRow(team));
    m_rows->addStretch(1);
}

QWidget* TeamsPreferencesView::teamRow(const TeamWithMembers& team)
{
    auto* row = new TeamRowButton(m_list, TeamRowButton::Look::Card);
    row->setObjectName(QStringLiteral("team_") + team.team.name);
    row->setAccessibleName(team.team.name + QStringLiteral(", ") + team.acceptedCountText());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    auto* avatar = m_pictures.avatar(team.team.initials(), std::nullopt, 50, row);
    avatar->setObjectName(QStringLiteral("teamAvatar"));
    row->adopt(avatar);
    layout->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* name = new QLabel(team.team.name, row);
    name->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*name, TextStyle::Size::Headline);
    row->adopt(name);
    texts->addWidget(name);
    auto* count = new QHBoxLayout;
    count->setSpacing(4);
    auto* people = new QLabel(row);
    people->setPixmap(Symbols::pixmap(QStringLiteral("person.2.fill"), QSize(14, 14),
        TextStyle::color(TextStyle::Color::Secondary, palette()), devicePixelRatioF()));
    row->adopt(people);
    count->addWidget(people);
    QLabel* countText = SectionLook::captionLabel(team.acceptedCountText(), row);
    row->adopt(countText);
    count->addWidget(countText);
    count->addStretch(1);
    texts->addLayout(count);
    layout->addLayout(texts, 1);
    auto* chevron = new QLabel(row);
    chevron->setPixmap(Symbols::pixmap(QStringLiteral("chevron.right"), QSize(12, 12),
        SectionLook::textTinted(*this, 0.35), devicePixelRatioF()));
    row->adopt(chevron);
    layout->addWidget(chevron);
    connect(row, &QAbstractButton::clicked, this, [this, team] { openTeam(team); });
    return row;
}

void TeamsPreferencesView::openCreateTeam()
{
    auto* state = new CreateTeamState(m_state->admin(), [self = QPointer(m_state.get())] {
        if (self)
            self->loadTeams();
    });
    auto* sheet = new CreateTeamSheet(*state, m_pictures, this);
    state->setParent(sheet);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void TeamsPreferencesView::openTeam(const TeamWithMembers& team)
{
    auto* sheet = new TeamDetailSheet(
        m_state->admin(), team,
        [self = QPointer(m_state.get())] {
            if (self)
                self->loadTeams();
        },
        m_pictures, m_env.prompter, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}
