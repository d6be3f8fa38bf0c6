#include "TeamPickerSheet.h"

#include "TeamRowButton.h"

#include "Veyrune/Teams/State/TeamPickerState.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/ShownWords.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The side of the copy of a member's picture asked from the server.
constexpr int PicturePixels = 60;

} // namespace

TeamPickerSheet::TeamPickerSheet(
    TeamPickerState& state, ThemeManager& theme, StorageClient& storage, ImageCache& images, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_theme(theme)
    , m_storage(storage)
    , m_images(images)
    , m_pages(new QStackedWidget(this))
    , m_list(new QWidget)
    , m_rows(new QVBoxLayout(m_list))
    , m_assign(new QPushButton(QStringLiteral("Assign"), this))
{
    const QString title = QStringLiteral("Assign Team");
    setObjectName(QStringLiteral("teamPicker"));
    setWindowTitle(title);
    setAccessibleName(title);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(500, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, this);
    TextStyle::setSize(*heading, TextStyle::Size::Headline);
    layout->addWidget(heading, 0, Qt::AlignHCenter);

    auto* loading = new QWidget(m_pages);
    loading->setObjectName(QStringLiteral("teamPickerLoading"));
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setSpacing(16);
    loadingColumn->addStretch(1);
    QProgressBar* spinner = BusyBar::make(QStringLiteral("Loading teams"), 160, loading);
    loadingColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    loadingColumn->addWidget(
        SectionLook::secondaryLabel(QStringLiteral("Loading teams..."), loading), 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    m_pages->addWidget(loading);

    auto* empty = new QWidget(m_pages);
    empty->setObjectName(QStringLiteral("teamPickerEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(40, 0, 40, 0);
    emptyColumn->setSpacing(24);
    emptyColumn->addStretch(1);
    auto* symbol = new QLabel(empty);
    symbol->setObjectName(QStringLiteral("teamPickerSymbol"));
    symbol->setPixmap(Symbols::pixmap(QStringLiteral("person.3.fill"), QSize(48, 48),
        TextStyle::color(TextStyle::Color::Secondary, empty->palette()), devicePixelRatioF()));
    emptyColumn->addWidget(symbol, 0, Qt::AlignHCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    auto* noTeams = new QLabel(QStringLiteral("No Teams Yet"), empty);
    TextStyle::setSize(*noTeams, TextStyle::Size::Headline, QFont::DemiBold);
    texts->addWidget(noTeams, 0, Qt::AlignHCenter);
    auto* hint = SectionLook::secondaryLabel(
        QStringLiteral("Create a team in Settings to assign groups of people"), empty);
    TextStyle::setSize(*hint, TextStyle::Size::Subheadline);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignHCenter);
    texts->addWidget(hint);
    emptyColumn->addLayout(texts);
    emptyColumn->addStretch(1);
    m_pages->addWidget(empty);

    m_rows->setSpacing(4);
    m_rows->setContentsMargins(4, 4, 4, 4);
    QScrollArea* scroll = ScrollPage::wrap(m_list, QStringLiteral("Teams"), m_pages);
    scroll->setObjectName(QStringLiteral("teamPickerList"));
    m_pages->addWidget(scroll);
    layout->addWidget(m_pages, 1);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("teamPickerCancel"));
    m_assign->setObjectName(QStringLiteral("teamPickerAssign"));
    m_assign->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_assign);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_assign, &QPushButton::clicked, this, [this] { m_state.assignTeam(); });
    connect(&m_state, &TeamPickerState::changed, this, &TeamPickerSheet::refresh);
    // The rows are drawn in the theme's colour, so a switch of theme draws them again.
    connect(&m_theme, &ThemeManager::themeChanged, this, &TeamPickerSheet::refresh);
    connect(&m_state, &TeamPickerState::assigned, this, &QDialog::accept);
    refresh();
}

void TeamPickerSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Teams are read afresh each time the sheet comes up.
    m_state.loadTeams();
}

void TeamPickerSheet::refresh()
{
    m_assign->setEnabled(m_state.canAssign());
    switch (m_state.content()) {
    case TeamPickerState::Content::loading:
        m_pages->setCurrentIndex(0);
        return;
    case TeamPickerState::Content::empty:
        m_pages->setCurrentIndex(1);
        return;
    case TeamPickerState::Content::list:
        m_pages->setCurrentIndex(2);
        break;
    }

    SectionLook::clearRows(*m_rows);
    m_rows->addWidget(sectionTitle(QStringLiteral("Select Team")));
    for (const TeamWithMembers& team : m_state.teams())
        m_rows->addWidget(teamRow(team));
    const QList<TeamMember> members = m_state.listedMembers();
    if (!members.isEmpty()) {
        m_rows->addSpacing(12);
        m_rows->addWidget(sectionTitle(QStringLiteral("Assign Roles")));
        m_rows->addWidget(SectionLook::captionLabel(
            QStringLiteral("Select which team members will be primary participants. Others will be "
                           "assigned as viewers."),
            m_list));
        m_rows->addSpacing(12);
        m_rows->addWidget(sectionTitle(QStringLiteral("Team Members")));
        for (const TeamMember& member : members)
            m_rows->addWidget(memberRow(member));
    }
    if (const std::optional<QString>& error = m_state.errorMessage()) {
        m_rows->addSpacing(12);
        QLabel* text = SectionLook::captionLabel(*error, m_list);
        text->setObjectName(QStringLiteral("teamPickerError"));
        SectionLook::setTextColor(*text, SectionLook::named(QStringLiteral("red")));
        m_rows->addWidget(text);
    }
    m_rows->addStretch(1);
}

QWidget* TeamPickerSheet::teamRow(const TeamWithMembers& team)
{
    auto* avatar = new CachedProfilePictureView(m_storage, m_images, 40);
    avatar->setInitials(team.team.initials(), SectionLook::tint(m_theme, *this),
        TextStyle::font(TextStyle::Size::Subheadline, font()));
    QAbstractButton* row = choiceRow({ QStringLiteral("team_") + team.team.name, avatar, team.team.name,
        team.acceptedCountText(), m_state.isSelected(team), 6, 4 });
    connect(row, &QAbstractButton::clicked, this, [this, id = team.team.id] { m_state.pickTeam(id); });
    return row;
}

QWidget* TeamPickerSheet::memberRow(const TeamMember& member)
{
    auto* avatar = new CachedProfilePictureView(m_storage, m_images, 32);
    avatar->setPixels(PicturePixels);
    avatar->setInitials(member.initials(), SectionLook::tint(m_theme, *this),
        TextStyle::font(TextStyle::Size::Caption, font()));
    avatar->setProfilePictureUrl(member.profilePictureUrl);
    QAbstractButton* row = choiceRow({ QStringLiteral("member_") + member.shownName(), avatar,
        member.shownName(), m_state.roleLabel(member), m_state.isPrimary(member), 4, 2 });
    // Without a name of their own, members are shown by their address.
    ShownWords::markUsersOwn(*row);
    connect(row, &QAbstractButton::clicked, this, [this, member] { m_state.toggleMember(member); });
    return row;
}

QAbstractButton* TeamPickerSheet::choiceRow(const Choice& choice)
{
    auto* row = new TeamRowButton(m_list);
    row->setObjectName(choice.objectName);
    row->setAccessibleName(choice.title);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, choice.verticalMargin, 8, choice.verticalMargin);
    layout->setSpacing(12);
    row->adopt(choice.avatar);
    layout->addWidget(choice.avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(choice.lineSpacing);
    auto* title = new QLabel(choice.title, row);
    title->setTextFormat(Qt::PlainText);
    row->adopt(title);
    texts->addWidget(title);
    QLabel* caption = SectionLook::captionLabel(choice.caption, row);
    row->adopt(caption);
    texts->addWidget(caption);
    layout->addLayout(texts, 1);
    QLabel* marked = mark(choice.marked, row);
    row->adopt(marked);
    layout->addWidget(marked);
    return row;
}

QLabel* TeamPickerSheet::sectionTitle(const QString& text)
{
    auto* label = SectionLook::secondaryLabel(text, m_list);
    label->setFont(TextStyle::font(TextStyle::Size::Footnote, QFont::DemiBold, label->font()));
    return label;
}

QLabel* TeamPickerSheet::mark(bool on, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(on ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    const QColor color = on ? SectionLook::tint(m_theme, *this) : palette().color(QPalette::PlaceholderText);
    label->setPixmap(Symbols::pixmap(on ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
        QSize(20, 20), color, devicePixelRatioF()));
    return label;
}
