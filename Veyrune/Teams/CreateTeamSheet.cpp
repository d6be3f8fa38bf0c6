#include "CreateTeamSheet.h"

#include "TeamRowButton.h"
#include "TeamSheetParts.h"

#include "Veyrune/Teams/State/CreateTeamState.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/CappedTextView.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum Step { DetailsStep, MembersStep };

QLabel* symbolLabel(const QString& name, int side, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Symbols::pixmap(name, QSize(side, side), color, parent->devicePixelRatioF()));
    return label;
}

// The sheet's search bar and member rows are edgeless glass cards.
CardFrame* glassCard(qreal radius, QWidget* parent)
{
    auto* card = new CardFrame(CardFrame::Surface::glass, parent);
    card->setEdge(CardFrame::Edge::none);
    card->setRadius(radius);
    return card;
}

} // namespace

CreateTeamSheet::CreateTeamSheet(CreateTeamState& state, TeamPictures pictures, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_pictures(pictures)
    , m_steps(new QStackedWidget(this))
    , m_leading(new QPushButton(this))
    , m_trailing(new QPushButton(this))
{
    TeamSheetParts::dress(
        *this, QStringLiteral("createTeam"), QStringLiteral("Create Team"), QSize(500, 600));
    auto* column = new QVBoxLayout(this);
    QLabel* heading = TeamSheetParts::heading(m_state.title(), this);
    column->addWidget(heading);
    m_steps->insertWidget(DetailsStep, detailsPage());
    m_steps->insertWidget(MembersStep, membersPage());
    column->addWidget(m_steps, 1);
    m_leading->setObjectName(QStringLiteral("createTeamLeading"));
    m_trailing->setObjectName(QStringLiteral("createTeamTrailing"));
    column->addLayout(TeamSheetParts::buttonRow(m_leading, m_trailing));

    connect(m_leading, &QPushButton::clicked, this, [this] {
        if (m_state.step() == CreateTeamState::Step::details)
            reject();
        else
            m_state.back();
    });
    connect(m_trailing, &QPushButton::clicked, this, [this] {
        if (m_state.step() == CreateTeamState::Step::details)
            m_state.next();
        else
            m_state.create();
    });
    connect(&m_state, &CreateTeamState::changed, this, [this, heading] {
        heading->setText(m_state.title());
        refresh();
    });
    connect(&m_state, &CreateTeamState::created, this, &QDialog::accept);
    refresh();
}

QWidget* CreateTeamSheet::detailsPage()
{
    auto* page = new QWidget(m_steps);
    auto* column = new QVBoxLayout(page);
    column->addWidget(TeamSheetParts::sectionTitle(QStringLiteral("Team Details"), page));
    auto* form = new QFormLayout;
    m_name = new QLineEdit(page);
    m_name->setObjectName(QStringLiteral("teamName"));
    m_name->setAccessibleName(QStringLiteral("Team Name"));
    form->addRow(QStringLiteral("Team Name"), m_name);
    form->addRow(nullptr, &TextCap::hold(*m_name, QLatin1StringView("name")).note());
    m_description = new CappedTextView(page);
    m_description->setObjectName(QStringLiteral("teamDescription"));
    m_description->setAccessibleName(QStringLiteral("Description (Optional)"));
    m_description->setTabChangesFocus(true);
    const int line = m_description->fontMetrics().lineSpacing();
    m_description->setMinimumHeight(line * 3 + 12);
    m_description->setMaximumHeight(line * 6 + 12);
    form->addRow(QStringLiteral("Description (Optional)"), m_description);
    form->addRow(nullptr, &TextCap::hold(*m_description, QLatin1StringView("description")).note());
    column->addLayout(form);
    column->addWidget(
        SectionLook::secondaryLabel(QStringLiteral("Next, you'll be able to add team members"), page));
    column->addStretch(1);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_state.setName(text); });
    connect(m_name, &QLineEdit::returnPressed, this, [this] { m_state.next(); });
    connect(m_description, &QPlainTextEdit::textChanged, this,
        [this] { m_state.setDescription(m_description->toPlainText()); });
    return page;
}

QWidget* CreateTeamSheet::membersPage()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);

    auto* searchBlock = new QVBoxLayout;
    searchBlock->setSpacing(12);
    searchBlock->addWidget(TeamSheetParts::sectionTitle(QStringLiteral("Search for Members"), content));
    // The search bar is a rounded glass card around the field and its symbols.
    auto* barCard = glassCard(10, content);
    auto* bar = new QHBoxLayout(barCard);
    bar->setContentsMargins(12, 12, 12, 12);
    bar->setSpacing(12);
    bar->addWidget(symbolLabel(QStringLiteral("magnifyingglass"), 16,
        TextStyle::color(TextStyle::Color::Secondary, palette()), content));
    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("memberSearch"));
    m_search->setAccessibleName(QStringLiteral("Search for Members"));
    m_search->setPlaceholderText(QStringLiteral("Email or display name"));
    bar->addWidget(m_search, 1);
    m_clear = new QToolButton(content);
    m_clear->setObjectName(QStringLiteral("clearSearch"));
    m_clear->setAccessibleName(QStringLiteral("Clear Search"));
    m_clear->setAutoRaise(true);
    Symbols::setSecondaryIcon(*m_clear, QStringLiteral("xmark.circle.fill"));
    bar->addWidget(m_clear);
    searchBlock->addWidget(barCard);
    column->addLayout(searchBlock);

    m_resultsBlock = new QWidget(content);
    m_results = new QVBoxLayout(m_resultsBlock);
    m_results->setContentsMargins(0, 0, 0, 0);
    m_results->setSpacing(8);
    column->addWidget(m_resultsBlock);

    auto* membersBlock = new QVBoxLayout;
    membersBlock->setSpacing(12);
    m_membersHeading = TeamSheetParts::sectionTitle(QString(), content);
    m_membersHeading->setObjectName(QStringLiteral("membersHeading"));
    membersBlock->addWidget(m_membersHeading);
    auto* members = new QWidget(content);
    m_members = new QVBoxLayout(members);
    m_members->setContentsMargins(0, 0, 0, 0);
    m_members->setSpacing(8);
    membersBlock->addWidget(members);
    column->addLayout(membersBlock);
    m_error = TeamSheetParts::errorLine(QStringLiteral("createTeamError"), content);
    column->addWidget(m_error);
    column->addStretch(1);

    connect(m_search, &QLineEdit::textEdited, this,
        [this](const QString& text) { m_state.setSearchQuery(text); });
    connect(m_clear, &QToolButton::clicked, this, [this] { m_state.setSearchQuery(QString()); });
    return ScrollPage::wrap(content, QStringLiteral("Add Members"), m_steps);
}

void CreateTeamSheet::refresh()
{
    const bool details = m_state.step() == CreateTeamState::Step::details;
    m_steps->setCurrentIndex(details ? DetailsStep : MembersStep);
    setWindowTitle(m_state.title());
    m_leading->setText(details ? QStringLiteral("Cancel") : QStringLiteral("Back"));
    m_trailing->setText(details ? QStringLiteral("Next") : QStringLiteral("Create"));
    m_trailing->setEnabled(details ? m_state.canGoNext() : !m_state.isCreating());
    if (m_search->text() != m_state.searchQuery())
        m_search->setText(m_state.searchQuery());
    m_clear->setVisible(!m_state.searchQuery().isEmpty());
    rebuildResults();
    rebuildMembers();
    TeamSheetParts::showError(*m_error, m_state.errorMessage());
}

void CreateTeamSheet::rebuildResults()
{
    SectionLook::clearRows(*m_results);
    m_resultsBlock->setVisible(!m_state.searchQuery().isEmpty());
    if (m_state.searchQuery().isEmpty())
        return;
    m_results->addWidget(TeamSheetParts::sectionTitle(QStringLiteral("Search Results"), m_resultsBlock));
    if (m_state.isSearching()) {
        // One widget, so the next rebuild takes the spinner and the words away with it.
        auto* searching = new QWidget(m_resultsBlock);
        searching->setObjectName(QStringLiteral("searchingRow"));
        auto* row = new QHBoxLayout(searching);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(new BusyRing(QStringLiteral("Searching"), QColor(), BusyRing::SmallSide, searching));
        row->addWidget(SectionLook::secondaryLabel(QStringLiteral("Searching..."), searching));
        row->addStretch(1);
        m_results->addWidget(searching);
        return;
    }
    if (m_state.searchResults().isEmpty()) {
        QLabel* none = SectionLook::captionLabel(QStringLiteral("No users found"), m_resultsBlock);
        none->setObjectName(QStringLiteral("noUsersFound"));
        none->setAlignment(Qt::AlignHCenter);
        m_results->addWidget(none);
        return;
    }
    for (const ProfileRow& profile : m_state.searchResults()) {
        auto* row = new TeamRowButton(m_resultsBlock, TeamRowButton::Look::Glass);
        row->setObjectName(QStringLiteral("result_") + CreateTeamState::firstLine(profile));
        const bool pending = m_state.isPending(profile.id);
        row->setAccessibleName(QStringLiteral("Add ") + CreateTeamState::firstLine(profile));
        row->setEnabled(!pending);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setSpacing(12);
        QWidget* card = personCard(profile, row);
        row->adopt(card);
        for (QWidget* child : card->findChildren<QWidget*>())
            row->adopt(child);
        layout->addWidget(card, 1);
        const QColor mark = pending ? TextStyle::color(TextStyle::Color::Notice, palette())
                                    : SectionLook::tint(m_pictures.theme, *this);
        QLabel* symbol = symbolLabel(
            pending ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("plus.circle.fill"), 20, mark,
            row);
        row->adopt(symbol);
        layout->addWidget(symbol);
        connect(row, &QAbstractButton::clicked, this, [this, profile] { m_state.addResult(profile); });
        m_results->addWidget(row);
    }
}

void CreateTeamSheet::rebuildMembers()
{
    SectionLook::clearRows(*m_members);
    m_membersHeading->setText(m_state.membersHeading());
    QWidget* host = m_membersHeading->parentWidget();
    if (m_state.pendingMembers().isEmpty()) {
        auto* empty = glassCard(12, host);
        empty->setObjectName(QStringLiteral("noMembersCard"));
        auto* column = new QVBoxLayout(empty);
        column->setContentsMargins(40, 40, 40, 40);
        column->setSpacing(8);
        QColor faint = TextStyle::color(TextStyle::Color::Secondary, palette());
        faint.setAlphaF(faint.alphaF() * 0.5f);
        column->addWidget(
            symbolLabel(QStringLiteral("person.2.fill"), 32, faint, empty), 0, Qt::AlignHCenter);
        QLabel* noMembers = SectionLook::secondaryLabel(QStringLiteral("No members added yet"), empty);
        TextStyle::setSize(*noMembers, TextStyle::Size::Subheadline);
        column->addWidget(noMembers, 0, Qt::AlignHCenter);
        column->addWidget(
            SectionLook::captionLabel(QStringLiteral("Search above to add team members"), empty), 0,
            Qt::AlignHCenter);
        m_members->addWidget(empty);
        return;
    }
    const QList<CreateTeamState::PendingMember>& members = m_state.pendingMembers();
    for (qsizetype index = 0; index < members.size(); ++index) {
        const CreateTeamState::PendingMember& member = members[index];
        auto* row = glassCard(10, host);
        row->setObjectName(QStringLiteral("pending_") + CreateTeamState::firstLine(member.profile));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setSpacing(12);
        layout->addWidget(personCard(member.profile, row), 1);
        QComboBox* role = TeamSheetParts::rolePicker(row);
        role->setObjectName(QStringLiteral("pendingRole"));
        role->setAccessibleName(QStringLiteral("Role of ") + CreateTeamState::firstLine(member.profile));
        role->setFixedWidth(120);
        role->setCurrentIndex(TeamSheetParts::indexOf(member.role));
        layout->addWidget(role);
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("removePending"));
        remove->setAccessibleName(QStringLiteral("Remove ") + CreateTeamState::firstLine(member.profile));
        remove->setAutoRaise(true);
        remove->setIcon(
            Symbols::tinted(QStringLiteral("trash"), TextStyle::color(TextStyle::Color::Error, palette())));
        layout->addWidget(remove);
        connect(role, &QComboBox::currentIndexChanged, this,
            [this, index](int chosen) { m_state.setRole(index, TeamSheetParts::roleAt(chosen)); });
        connect(remove, &QToolButton::clicked, this, [this, index] { m_state.removeMember(index); });
        m_members->addWidget(row);
    }
}

QWidget* CreateTeamSheet::personCard(const ProfileRow& profile, QWidget* parent)
{
    auto* card = new QWidget(parent);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    CachedProfilePictureView* avatar
        = m_pictures.avatar(CreateTeamState::initial(profile), profile.profilePictureUrl, 40, card);
    avatar->setPictureSide(32);
    layout->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* first = new QLabel(CreateTeamState::firstLine(profile), card);
    first->setTextFormat(Qt::PlainText);
    texts->addWidget(first);
    if (const std::optional<QString> second = CreateTeamState::secondLine(profile))
        texts->addWidget(SectionLook::captionLabel(*second, card));
    layout->addLayout(texts, 1);
    return card;
}
