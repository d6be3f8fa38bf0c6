#include "TeamDetailSheet.h"

#include "AddTeamMemberSheet.h"
#include "TeamMemberListView.h"
#include "TeamSheetParts.h"

#include "Veyrune/Teams/State/AddTeamMemberState.h"
#include "Veyrune/Teams/State/TeamDetailState.h"
#include "Veyrune/Teams/State/TeamMemberListModel.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* plain(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

TeamDetailSheet::TeamDetailSheet(std::shared_ptr<TeamAdmin> admin, const TeamWithMembers& team,
    std::function<void()> onUpdate, TeamPictures pictures, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_admin(admin)
    , m_onUpdate(onUpdate)
    , m_state(std::make_unique<TeamDetailState>(std::move(admin), team, std::move(onUpdate)))
    , m_pictures(pictures)
    , m_prompter(prompter)
{
    TeamSheetParts::dress(*this, QStringLiteral("teamDetail"), team.team.name, QSize(500, 400));
    auto* column = new QVBoxLayout(this);
    column->addWidget(TeamSheetParts::heading(team.team.name, this));
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setSpacing(10);

    rows->addWidget(TeamSheetParts::sectionTitle(QStringLiteral("Team Info"), content));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(SectionLook::secondaryLabel(QStringLiteral("Name"), content));
    nameRow->addStretch(1);
    nameRow->addWidget(plain(team.team.name, content));
    rows->addLayout(nameRow);
    if (team.team.description) {
        auto* about = new QVBoxLayout;
        about->setSpacing(4);
        about->addWidget(SectionLook::captionLabel(QStringLiteral("Description"), content));
        QLabel* text = plain(*team.team.description, content);
        text->setObjectName(QStringLiteral("teamDescription"));
        about->addWidget(text);
        rows->addLayout(about);
    }
    auto* deleteTeam = new QPushButton(QStringLiteral("Delete Team"), content);
    deleteTeam->setObjectName(QStringLiteral("deleteTeam"));
    deleteTeam->setIcon(
        Symbols::tinted(QStringLiteral("trash"), TextStyle::color(TextStyle::Color::Error, palette())));
    // A link's words start at its edge, in line with the team's texts above it.
    ButtonLook::setLink(*deleteTeam);
    TextStyle::setColor(*deleteTeam, TextStyle::Color::Error);
    rows->addWidget(deleteTeam, 0, Qt::AlignLeft);

    rows->addSpacing(8);
    auto* membersHeader = new QHBoxLayout;
    QLabel* membersTitle = TeamSheetParts::sectionTitle(m_state->membersHeader(), content);
    membersTitle->setObjectName(QStringLiteral("membersHeader"));
    membersHeader->addWidget(membersTitle);
    membersHeader->addStretch(1);
    auto* add = new QToolButton(content);
    add->setObjectName(QStringLiteral("addMember"));
    add->setAccessibleName(QStringLiteral("Add Member"));
    add->setToolTip(add->accessibleName());
    add->setAutoRaise(true);
    add->setIcon(
        Symbols::tinted(QStringLiteral("plus.circle.fill"), SectionLook::tint(m_pictures.theme, *this)));
    membersHeader->addWidget(add);
    rows->addLayout(membersHeader);
    auto* members = new TeamMemberListModel(pictures.storage, pictures.images, team.members, this);
    auto* memberList = new TeamMemberListView(*members, pictures.theme, content);
    connect(memberList, &TeamMemberListView::removeRequested, this,
        [this, members](int row) { confirmRemove(members->member(row)); });
    rows->addWidget(memberList);
    QLabel* error = TeamSheetParts::errorLine(QStringLiteral("teamDetailError"), content);
    rows->addWidget(error);
    rows->addStretch(1);
    column->addWidget(ScrollPage::wrap(content, team.team.name, this), 1);

    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("teamDetailDone"));
    done->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(done);
    column->addLayout(buttons);

    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(add, &QToolButton::clicked, this, &TeamDetailSheet::openAddMember);
    connect(deleteTeam, &QPushButton::clicked, this, [this] { confirmDelete(); });
    connect(m_state.get(), &TeamDetailState::deleted, this, &QDialog::accept);
    connect(m_state.get(), &TeamDetailState::changed, this,
        [this, error] { TeamSheetParts::showError(*error, m_state->errorMessage()); });
}

TeamDetailSheet::~TeamDetailSheet() = default;

void TeamDetailSheet::openAddMember()
{
    auto* state = new AddTeamMemberState(m_admin, m_state->team().team.id, m_onUpdate);
    auto* sheet = new AddTeamMemberSheet(*state, this);
    state->setParent(sheet);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

QCoro::Task<void> TeamDetailSheet::confirmRemove(TeamMember member)
{
    QPointer<TeamDetailSheet> self(this);
    const bool confirmed = co_await m_prompter.confirm(this, QStringLiteral("Remove Member"),
        TeamDetailState::removeQuestion(member), QStringLiteral("Remove"), Prompter::ButtonRole::Destructive);
    if (confirmed && self)
        self->m_state->removeMember(member);
}

QCoro::Task<void> TeamDetailSheet::confirmDelete()
{
    QPointer<TeamDetailSheet> self(this);
    const bool confirmed = co_await m_prompter.confirm(this, QStringLiteral("Delete Team"),
        m_state->deleteQuestion(), QStringLiteral("Delete"), Prompter::ButtonRole::Destructive);
    if (confirmed && self)
        self->m_state->deleteTeam();
}
