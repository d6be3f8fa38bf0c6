#include "AccountabilitySection.h"

#include "FocusEntryRow.h"
#include "PartnerListModel.h"
#include "PartnerRowDelegate.h"
#include "Popover.h"

#include "Veyrune/Theme/AnchoredMenu.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/PaintedListView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/UnstyledTextField.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

AccountabilitySection::AccountabilitySection(const SectionInfo& info, PartnerPanel& panel,
    ThemeManager& theme, StorageClient& storage, ImageCache& images, QWidget* parent)
    : DetailSection(info, parent)
    , m_panel(panel)
    , m_theme(theme)
    , m_storage(storage)
    , m_images(images)
    , m_partners(new QVBoxLayout)
    , m_partnerRows(new PartnerListModel(storage, images, this))
    , m_partnerList(new PaintedListView(new PartnerRowDelegate, this))
    , m_invite(new FocusEntryRow(
          theme, QStringLiteral("Invitee email or name"), QStringLiteral("inviteField"), this))
    , m_role(roleMenuButton())
    , m_inviteButton(m_invite->makeButton(QStringLiteral("Invite"), QStringLiteral("inviteButton")))
    , m_searchButton(SectionLook::iconButton(DetailIcons::Name::search, QStringLiteral("Find people"),
          QStringLiteral("inviteSearchButton"), m_invite))
    , m_search(new Popover(QStringLiteral("People found"), this))
    , m_results(new QVBoxLayout)
    , m_inviteError(SectionLook::captionLabel(QString(), this))
    , m_inviteSent(SectionLook::captionLabel(QStringLiteral("Invite sent"), this))
    , m_activity(new QVBoxLayout)
    , m_assignTeam(SectionLook::flatButton(QString(), QStringLiteral("assignTeam"), this))
{
    m_assignTeam->setIcon(Symbols::icon(QStringLiteral("person.3.fill"), palette()));
    m_assignTeam->setIconSize(QSize(18, 18));
    m_assignTeam->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_assignTeam->setAccessibleName(QStringLiteral("Assign Team"));
    m_assignTeam->setToolTip(QStringLiteral("Assign Team"));
    m_assignTeam->hide();
    headerLayout()->addWidget(m_assignTeam);
    connect(m_assignTeam, &QToolButton::clicked, this, &AccountabilitySection::assignTeamRequested);

    if (m_panel.words().ruleUnderHeader)
        addHeaderRule();
    m_partners->setSpacing(8);
    bodyLayout()->addLayout(m_partners);
    // One painted list rather than a row of widgets per person: a shared item may have many.
    m_partnerList->setObjectName(QStringLiteral("partnerList"));
    m_partnerList->setAccessibleName(QStringLiteral("Partners"));
    m_partnerList->setIdRole(PartnerListModel::IdRole);
    m_partnerList->setModel(m_partnerRows);
    m_partnerList->hide();
    bodyLayout()->addWidget(m_partnerList);
    connect(m_partnerList, &PaintedListView::partActivated, this, [this](const QModelIndex& index, int part) {
        const PartnerLink partner = m_partnerRows->row(index.row()).partner;
        if (part == int(PartnerRowDelegate::Part::nudge))
            m_panel.nudge(partner);
        else if (part == int(PartnerRowDelegate::Part::remove))
            m_panel.remove(partner);
    });
    bodyLayout()->addWidget(Divider::line(this));

    m_role->setAccessibleName(QStringLiteral("Role"));
    // The chosen role is the chip's words; the menu marks none of its roles.
    for (int index = 0; index < m_panel.words().roles.size(); ++index)
        m_role->menu()->addAction(
            m_panel.words().roles[index].label, this, [this, index] { m_panel.setRole(index); });
    // The magnifier stands on a round plate of its own, and so does a role menu that is a symbol alone.
    m_searchButton->setFixedSize(28, 28);
    m_searchButton->installEventFilter(this);
    if (!m_panel.words().roleSymbol.isEmpty())
        m_role->installEventFilter(this);
    tintSearch();
    connect(&m_theme, &ThemeManager::themeChanged, this, &AccountabilitySection::tintSearch);
    // The invitation's capsule is clear (an odyssey's faintly washed) until its field takes the focus;
    // Invite stands 3 from its end, top and bottom.
    FocusEntryRow::Look inviteLook = FocusEntryRow::Look::clearField(16);
    inviteLook.restWash = m_panel.words().inviteRestWash;
    inviteLook.margins = { 0, 3, 3, 3 };
    m_invite->setLook(inviteLook);
    m_invite->addTrailing(m_searchButton);
    m_invite->addTrailing(m_role);
    m_invite->addTrailing(m_inviteButton);
    bodyLayout()->addWidget(m_invite);
    bodyLayout()->addWidget(&TextCap::hold(*m_invite->field(), QLatin1StringView("invitee_email")).note());
    m_inviteError->setObjectName(QStringLiteral("inviteError"));
    SectionLook::setTextColor(*m_inviteError, SectionLook::named(QStringLiteral("red")));
    m_inviteSent->setObjectName(QStringLiteral("inviteSent"));
    bodyLayout()->addWidget(m_inviteError);
    bodyLayout()->addWidget(m_inviteSent);
    m_search->content()->addLayout(m_results);
    const PartnerWords& words = m_panel.words();
    if (words.searchWidthIsLeast)
        m_search->setMinimumWidth(words.searchWidth);
    else
        m_search->setFixedWidth(words.searchWidth);
    m_search->setMinimumHeight(words.searchMinHeight);
    m_search->content()->setContentsMargins(words.searchPadding);
    m_results->setSpacing(words.searchSpacing);

    // A kind with no activity feed and no role help ends the card at the invitation row.
    const bool hasFooter = m_panel.words().hasActivity || !m_panel.words().help.isEmpty();
    QWidget* footerRule = Divider::line(this);
    footerRule->setVisible(hasFooter);
    bodyLayout()->addWidget(footerRule);
    auto* activityHeader = new QHBoxLayout;
    activityHeader->setSpacing(12);
    auto* activitySymbol = Symbols::inkLabel(QStringLiteral("clock.arrow.circlepath"), 16, this);
    activitySymbol->setObjectName(QStringLiteral("activitySymbol"));
    activityHeader->addWidget(activitySymbol);
    auto* activity = new QLabel(QStringLiteral("Activity"), this);
    activity->setObjectName(QStringLiteral("activityHeading"));
    TextStyle::setSize(*activity, TextStyle::Size::Headline);
    activityHeader->addWidget(activity);
    activityHeader->addStretch(1);
    auto* roles = SectionLook::flatButton(
        QStringLiteral("Role Permissions"), QStringLiteral("rolePermissions"), this);
    roles->setIcon(DetailIcons::icon(DetailIcons::Name::info));
    TextStyle::setSize(*roles, TextStyle::Size::Caption);
    roles->setIconSize(QSize(12, 12));
    activityHeader->addWidget(roles);
    roles->setVisible(!m_panel.words().help.isEmpty());
    connect(roles, &QToolButton::clicked, this, &AccountabilitySection::showRoles);
    bodyLayout()->addLayout(activityHeader);
    if (m_panel.words().hasActivity && m_panel.words().ruleUnderActivityHeader) {
        QWidget* activityRule = Divider::line(this);
        activityRule->setObjectName(QStringLiteral("activityRule"));
        bodyLayout()->addWidget(activityRule);
    }
    m_activity->setSpacing(8);
    bodyLayout()->addLayout(m_activity);
    activity->setVisible(m_panel.words().hasActivity);
    activitySymbol->setVisible(m_panel.words().hasActivity);

    connect(m_invite->field(), &UnstyledTextField::boundTextChanged, &m_panel, &PartnerPanel::setInviteText);
    connect(m_inviteButton, &QAbstractButton::clicked, this, [this] {
        m_panel.sendInvite();
        Q_EMIT edited();
    });
    connect(m_searchButton, &QToolButton::clicked, this, [this] {
        m_panel.setSearchMenuOpen(true);
        fillSearch();
        m_search->openBelow(m_searchButton);
    });
    connect(m_search, &Popover::closed, this, [this] {
        if (m_panel.isSearchMenuOpen())
            m_panel.setSearchMenuOpen(false);
    });
    connect(&m_panel, &PartnerPanel::changed, this, &AccountabilitySection::load);
    connect(&m_panel, &PartnerPanel::failed, this, [this](const QString& message) { showMessage(message); });
}

namespace {

// What shows while the partners or their activity load: a small spinner.
QWidget* busyIndicator(const QString& name, QWidget* parent)
{
    auto* busy = new BusyRing(QStringLiteral("Loading"), QColor(), BusyRing::SmallSide, parent);
    busy->setObjectName(name);
    return busy;
}

} // namespace

QWidget* AccountabilitySection::activityRow(const PartnerEventRow& event)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* icon = new QLabel(row);
    icon->setPixmap(Symbols::tinted(PartnerPanel::activityIcon(event.type), DetailIcons::secondaryInk())
                        .pixmap(QSize(16, 16), devicePixelRatioF()));
    icon->setFixedSize(18, 18);
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* text = new QLabel(m_panel.activityText(event), row);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    texts->addWidget(text);
    QLabel* when = SectionLook::captionLabel(PartnerPanel::relativeTimeText(event.createdAt), row);
    TextStyle::setSize(*when, TextStyle::Size::Caption2);
    layout->addLayout(texts, 1);
    if (m_panel.words().activityTimeAtLineEnd)
        layout->addWidget(when, 0, Qt::AlignTop);
    else
        texts->addWidget(when);
    return row;
}

void AccountabilitySection::changeEvent(QEvent* event)
{
    DetailSection::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    tintNudge();
    tintSearch();
    if (!m_panel.words().roleSymbol.isEmpty())
        m_role->setIcon(Symbols::icon(m_panel.words().roleSymbol, palette()));
}

// The magnifier's plate: the secondary words' colour, faint, over the page.
QColor AccountabilitySection::searchPlate() const
{
    QColor plate = TextStyle::color(TextStyle::Color::Secondary, palette());
    plate.setAlphaF(0.1f);
    return plate;
}

// A white magnifier, where it stands out from its plate; on the light
// scheme's pale plate white would not show (under 3:1), so the glyph takes
// the theme's tint there, shaded until it does. A kind whose magnifier is
// the theme's takes the tint in either scheme.
void AccountabilitySection::tintSearch()
{
    const QColor ground = ReadableColor::blend(palette().color(QPalette::Window),
        TextStyle::color(TextStyle::Color::Secondary, palette()), searchPlate().alphaF());
    const QColor white = SectionLook::named(QStringLiteral("white"));
    const QColor glyph = !m_panel.words().searchTinted && ReadableColor::contrast(white, ground) >= 3.0
        ? white
        : ReadableColor::markOn(SectionLook::tint(m_theme, *this), ground);
    m_searchButton->setIcon(DetailIcons::icon(DetailIcons::Name::search, glyph));
}

bool AccountabilitySection::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_searchButton || watched == m_role) && event->type() == QEvent::Paint) {
        auto* button = static_cast<QWidget*>(watched);
        QPainter painter(button);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(searchPlate());
        painter.drawEllipse(QRectF(button->rect()));
    }
    return DetailSection::eventFilter(watched, event);
}

// Nudge's words in the theme's tint, shaded to read on the button's face.
void AccountabilitySection::tintNudge()
{
    if (!m_panel.words().nudgeTinted)
        return;
    static_cast<PartnerRowDelegate&>(m_partnerList->rowDelegate())
        .setNudgeText(
            ReadableColor::against(SectionLook::tint(m_theme, *this), palette().color(QPalette::Button)));
    m_partnerList->viewport()->update();
}

QToolButton* AccountabilitySection::roleMenuButton()
{
    const QString& symbol = m_panel.words().roleSymbol;
    if (symbol.isEmpty()) {
        auto* chip = new MenuChip(QStringLiteral("inviteRole"), m_invite);
        TextStyle::setSize(*chip, TextStyle::Size::Callout);
        // 8 above and below its role, on a faint capsule of its own.
        chip->setLook({ 8, 0.06, m_panel.words().roleChevronSecondary });
        return chip;
    }
    QToolButton* button = SectionLook::flatButton(QString(), QStringLiteral("inviteRole"), m_invite);
    button->setIcon(Symbols::icon(symbol, palette()));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(28, 28);
    button->setMenu(new QMenu(button));
    button->setPopupMode(QToolButton::DelayedPopup);
    SectionLook::hideMenuIndicator(*button);
    connect(
        button, &QToolButton::clicked, button, [button] { AnchoredMenu::popUp(*button->menu(), *button); });
    return button;
}

void AccountabilitySection::load()
{
    tintNudge();
    SectionLook::clearRows(*m_partners);
    const bool listed = !m_panel.isLoadingPartners() && !m_panel.partners().isEmpty();
    if (m_panel.isLoadingPartners())
        m_partners->addWidget(busyIndicator(QStringLiteral("partnersLoading"), this));
    else if (!listed)
        m_partners->addWidget(SectionLook::captionLabel(m_panel.words().noPartners, this));
    QList<PartnerListModel::Row> rows;
    if (listed) {
        for (const PartnerLink& partner : m_panel.partners())
            rows.append({ partner, m_panel.roleTitle(partner), m_panel.removeLabel(partner),
                m_panel.mayRemove(partner) });
    }
    m_partnerRows->setRows(std::move(rows));
    m_partnerList->setVisible(listed);

    if (m_invite->field()->text() != m_panel.inviteText())
        m_invite->field()->setBoundText(m_panel.inviteText());
    const QString role = m_panel.words().roles.value(m_panel.role()).label;
    // The chosen role is read after the button's name, shown in words or by its symbol alone.
    if (m_panel.words().roleSymbol.isEmpty())
        m_role->setText(role);
    m_role->setAccessibleDescription(role);
    // A role that invites nobody is offered no invitation row: a field whose
    // Invite sends nothing would read as broken.
    m_invite->setVisible(m_panel.mayInvite());
    m_inviteButton->setEnabled(m_panel.canInvite());
    m_inviteError->setText(m_panel.inviteError().value_or(QString()));
    m_inviteError->setVisible(m_panel.inviteError().has_value());
    m_inviteSent->setVisible(m_panel.inviteSucceeded());
    if (!m_panel.isSearchMenuOpen() && m_search->isVisible())
        m_search->hide();
    if (m_search->isVisible())
        fillSearch();

    SectionLook::clearRows(*m_activity);
    if (!m_panel.words().hasActivity)
        return;
    if (m_panel.isLoadingActivity())
        m_activity->addWidget(busyIndicator(QStringLiteral("activityLoading"), this));
    else if (m_panel.activity().isEmpty())
        m_activity->addWidget(SectionLook::captionLabel(QStringLiteral("No recent activity"), this));
    else
        for (const PartnerEventRow& event : m_panel.activity())
            m_activity->addWidget(activityRow(event));
}

void AccountabilitySection::setAssignTeamShown(bool shown)
{
    m_assignTeam->setVisible(shown);
}

void AccountabilitySection::fillSearch()
{
    SectionLook::clearRows(*m_results);
    if (m_panel.isSearching() && m_panel.searchResults().isEmpty()) {
        auto* searching = new QWidget(m_search);
        auto* row = new QHBoxLayout(searching);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(new BusyRing(QStringLiteral("Searching"), QColor(), BusyRing::SmallSide, searching));
        row->addWidget(SectionLook::captionLabel(QStringLiteral("Searching..."), searching), 1);
        m_results->addWidget(searching);
    } else if (m_panel.searchResults().isEmpty()) {
        // A finished search that found nobody says so: a searching row that
        // never ends would leave the user waiting for an answer that came.
        m_results->addWidget(SectionLook::captionLabel(QStringLiteral("No users found"), m_search));
    } else {
        for (const ProfileRow& profile : m_panel.searchResults()) {
            const QString name = profile.displayName.value_or(
                profile.connectionEmail.value_or(QStringLiteral("Unknown User")));
            auto* button = new QPushButton(m_search);
            button->setFlat(true);
            button->setObjectName(QStringLiteral("found_") + name);
            const QString shown = profile.displayName && profile.connectionEmail
                ? name + u'\n' + *profile.connectionEmail
                : name;
            button->setAccessibleName(shown);
            button->setMinimumHeight(40);
            auto* face = new QHBoxLayout(button);
            face->setContentsMargins(m_panel.words().foundPadding);
            face->setSpacing(8);
            auto* avatar = new CachedProfilePictureView(m_storage, m_images, 30, button);
            avatar->setPixels(PartnerListModel::PicturePixels);
            avatar->setObjectName(QStringLiteral("avatar_") + name);
            avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
            if (!m_panel.words().foundFigure.isEmpty())
                avatar->setPlaceholderSymbol(m_panel.words().foundFigure);
            avatar->setProfilePictureUrl(profile.profilePictureUrl);
            face->addWidget(avatar);
            // The name, and under it the address it is reached at, smaller and quieter.
            auto* words = new QVBoxLayout;
            words->setSpacing(2);
            auto* label = new QLabel(name, button);
            label->setObjectName(QStringLiteral("foundName_") + name);
            label->setTextFormat(Qt::PlainText);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            words->addWidget(label);
            if (profile.displayName && profile.connectionEmail) {
                auto* address = new QLabel(*profile.connectionEmail, button);
                address->setObjectName(QStringLiteral("foundAddress_") + name);
                address->setTextFormat(Qt::PlainText);
                address->setAttribute(Qt::WA_TransparentForMouseEvents);
                TextStyle::setSize(*address, TextStyle::Size::Caption);
                TextStyle::setColor(*address, TextStyle::Color::Secondary);
                words->addWidget(address);
            }
            face->addLayout(words, 1);
            connect(button, &QPushButton::clicked, this, [this, profile] {
                m_panel.inviteProfile(profile);
                Q_EMIT edited();
            });
            m_results->addWidget(button);
        }
    }
    m_search->adjustSize();
}

void AccountabilitySection::showRoles()
{
    QDialog* dialog = rolesSheet(m_panel.words(), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

QDialog* AccountabilitySection::rolesSheet(const PartnerWords& words, QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("accountabilityRoles"));
    dialog->setWindowTitle(words.helpTitle);
    dialog->setAccessibleName(words.helpTitle);
    dialog->setMinimumSize(400, 300);
    auto* layout = new QVBoxLayout(dialog);
    auto* title = new QLabel(words.helpTitle, dialog);
    TextStyle::setSize(*title, TextStyle::Size::Title3, QFont::Bold);
    layout->addWidget(title);
    for (qsizetype role = 0; role < words.help.size(); ++role) {
        const PartnerWords::Help& help = words.help[role];
        layout->addSpacing(8);
        auto* headingRow = new QHBoxLayout;
        headingRow->setSpacing(6);
        if (!help.symbol.isEmpty())
            headingRow->addWidget(Symbols::inkLabel(help.symbol, 16, dialog));
        auto* heading = new QLabel(help.title, dialog);
        TextStyle::setSize(*heading, TextStyle::Size::Headline);
        headingRow->addWidget(heading);
        headingRow->addStretch(1);
        layout->addLayout(headingRow);
        auto* body = new QLabel(help.text, dialog);
        body->setObjectName(QStringLiteral("roleExplanation"));
        body->setWordWrap(true);
        TextStyle::setSize(*body, TextStyle::Size::Callout);
        layout->addWidget(body);
    }
    layout->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Done"));
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    layout->addWidget(buttons);
    return dialog;
}
