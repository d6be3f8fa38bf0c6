#include "MembersSection.h"

#include "MemberCardDelegate.h"
#include "MemberListModel.h"
#include "MemberListView.h"

#include "Veyrune/Detail/Odyssey/State/OdysseyDetailState.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fold's chevron and the sort symbol are quiet marks at the caption's
// size, as the cards' own marks under them.
constexpr QSize HeaderSymbol(12, 12);

// Stroked rather than drawn from the symbol, so its thin lines stay solid at
// the caption's size and read in the secondary ink.
QIcon foldIcon(bool open, const QColor& ink, qreal ratio)
{
    QPixmap picture(HeaderSymbol * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    Symbols::paintFold(painter, QRectF(1, 1, 10, 10), open, ink);
    painter.end();
    return QIcon(picture);
}

} // namespace

MembersSection::MembersSection(
    const SectionInfo& info, OdysseyDetailState& state, ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_theme(theme)
    , m_fold(SectionLook::flatButton(QString(), QStringLiteral("scheduleFold"), this))
    , m_sort(SectionLook::flatButton(QString(), QStringLiteral("scheduleSort"), this))
    , m_model(new MemberListModel(this))
    , m_list(new MemberListView(*m_model, this))
    , m_empty(SectionLook::captionLabel(QStringLiteral("No items in this odyssey yet"), this))
{
    m_fold->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_fold->setIconSize(HeaderSymbol);
    connect(m_fold, &QToolButton::clicked, &m_state, &OdysseyDetailState::toggleList);
    // The chevron stands 12 from the title, the title's symbol 6 from its words.
    headerLayout()->setSpacing(6);
    setLabelSpacing(6);
    headerLayout()->insertWidget(0, m_fold);
    headerLayout()->insertSpacing(1, 6);
    headerLayout()->addStretch(1);

    m_sort->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_sort->setIconSize(HeaderSymbol);
    m_sort->setAccessibleName(QStringLiteral("Sort"));
    m_sort->setToolTip(QStringLiteral("Sort"));
    m_sort->setPopupMode(QToolButton::InstantPopup);
    SectionLook::hideMenuIndicator(*m_sort);
    auto* menu = new QMenu(m_sort);
    menu->setObjectName(QStringLiteral("scheduleSortMenu"));
    for (const GoalSortMode mode : OdysseyMembers::modes()) {
        QAction* action = menu->addAction(GoalSortModes::rawValue(mode));
        action->setData(int(mode));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, mode] { m_state.setSortMode(mode); });
    }
    // A pick of the order in use unchecks it; the menu opens with the mark where the order is.
    connect(menu, &QMenu::aboutToShow, this, &MembersSection::refreshHeader);
    m_sort->setMenu(menu);
    headerLayout()->addWidget(m_sort);

    m_list->setObjectName(QStringLiteral("memberList"));
    m_list->setAccessibleName(QStringLiteral("Items"));
    m_list->setModel(m_model);
    connect(m_list, &PaintedListView::partActivated, this,
        [this](const QModelIndex& index, int control) { act(index.row(), control); });
    m_empty->setObjectName(QStringLiteral("scheduleEmpty"));
    m_empty->setContentsMargins(0, 8, 0, 8);
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(28, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(m_list);
    rows->addWidget(m_empty);
    bodyLayout()->addLayout(rows);
    connect(&state, &OdysseyDetailState::listChanged, this, &MembersSection::load);
    connect(&state, &DetailState::storeChanged, this, &MembersSection::load);
    connect(&state.memberPartners(), &MemberPartners::changed, this, &MembersSection::load);
    // The edit buttons' words are in the theme's colour.
    connect(&m_theme, &ThemeManager::themeChanged, this, &MembersSection::load);
}

void MembersSection::changeEvent(QEvent* event)
{
    DetailSection::changeEvent(event);
    // The edit buttons' words are shaded for the palette around them.
    if (event->type() == QEvent::PaletteChange)
        load();
}

// The title folds the list as the chevron does: the two are one control.
QRect MembersSection::foldArea() const
{
    return m_fold->geometry().united(titleLabel()->geometry());
}

void MembersSection::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && foldArea().contains(event->position().toPoint()))
        return event->accept();
    DetailSection::mousePressEvent(event);
}

void MembersSection::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && foldArea().contains(event->position().toPoint())) {
        event->accept();
        m_state.toggleList();
        return;
    }
    DetailSection::mouseReleaseEvent(event);
}

void MembersSection::refreshHeader()
{
    const bool open = m_state.listExpanded();
    const QColor quiet = TextStyle::color(TextStyle::Color::Secondary, palette());
    m_fold->setIcon(foldIcon(open, quiet, devicePixelRatioF()));
    m_sort->setIcon(Symbols::tinted(QStringLiteral("arrow.up.arrow.down"), quiet));
    m_fold->setAccessibleName(open ? QStringLiteral("Collapse Schedule") : QStringLiteral("Expand Schedule"));
    m_fold->setToolTip(m_fold->accessibleName());
    // The order in use is marked by a check; every other entry carries the sort symbol.
    for (QAction* action : m_sort->menu()->actions()) {
        const bool current = action->data().toInt() == int(m_state.sortMode());
        action->setChecked(current);
        action->setIcon(Symbols::icon(
            current ? QStringLiteral("checkmark") : QStringLiteral("arrow.up.arrow.down"), palette()));
    }
}

void MembersSection::load()
{
    refreshHeader();
    const bool open = m_state.listExpanded();
    const QList<OdysseyMember> members = open ? m_state.members() : QList<OdysseyMember> {};
    static_cast<MemberCardDelegate&>(m_list->rowDelegate())
        .setEditText(
            ReadableColor::against(SectionLook::tint(m_theme, *this), palette().color(QPalette::Button)));
    QList<MemberListModel::Card> cards;
    cards.reserve(members.size());
    for (const OdysseyMember& member : members) {
        const bool expanded = m_state.isExpanded(member.id());
        cards.append({ member, expanded,
            expanded ? MemberCard::details(member, m_state.memberPartners().of(member.id()))
                     : MemberCard::Details {} });
    }
    m_model->reset(std::move(cards));
    m_list->setVisible(!members.isEmpty());
    m_empty->setVisible(open && members.isEmpty());
}

void MembersSection::act(int row, int control)
{
    const OdysseyMember member = m_model->card(row).member;
    switch (MemberCardDelegate::Control(control)) {
    case MemberCardDelegate::toggle:
        m_state.toggleCard(member);
        break;
    case MemberCardDelegate::edit:
        Q_EMIT memberChosen(member.kind(), member.id());
        break;
    case MemberCardDelegate::notes:
        Q_EMIT notesRequested(member.kind(), member.id());
        break;
    case MemberCardDelegate::files:
        Q_EMIT filesRequested(member.kind(), member.id());
        break;
    }
}
