#include "MembersSection.h"

#include "MemberCardView.h"

#include "Veyrune/Detail/Odyssey/State/OdysseyDetailState.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

MembersSection::MembersSection(
    const SectionInfo& info, OdysseyDetailState& state, ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_theme(theme)
    , m_fold(SectionLook::flatButton(QString(), QStringLiteral("scheduleFold"), this))
    , m_sort(SectionLook::flatButton(QString(), QStringLiteral("scheduleSort"), this))
    , m_rows(new QVBoxLayout)
{
    m_fold->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(m_fold, &QToolButton::clicked, &m_state, &OdysseyDetailState::toggleList);
    headerLayout()->insertWidget(0, m_fold);
    headerLayout()->addStretch(1);

    m_sort->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_sort->setIcon(Symbols::icon(QStringLiteral("arrow.up.arrow.down"), palette()));
    m_sort->setAccessibleName(QStringLiteral("Sort"));
    m_sort->setToolTip(QStringLiteral("Sort"));
    m_sort->setPopupMode(QToolButton::InstantPopup);
    SectionLook::hideMenuIndicator(*m_sort);
    auto* menu = new QMenu(m_sort);
    menu->setObjectName(QStringLiteral("scheduleSortMenu"));
    for (const GoalSortMode mode : OdysseyMembers::modes()) {
        QAction* action = menu->addAction(GoalSortModes::rawValue(mode));
        action->setCheckable(true);
        action->setData(int(mode));
        connect(action, &QAction::triggered, this, [this, mode] { m_state.setSortMode(mode); });
    }
    m_sort->setMenu(menu);
    headerLayout()->addWidget(m_sort);

    m_rows->setSpacing(8);
    m_rows->setContentsMargins(28, 0, 0, 0);
    bodyLayout()->addLayout(m_rows);
    connect(&state, &OdysseyDetailState::listChanged, this, &MembersSection::load);
    connect(&state, &DetailState::storeChanged, this, &MembersSection::load);
    connect(&state.memberPartners(), &MemberPartners::changed, this, &MembersSection::load);
}

void MembersSection::changeEvent(QEvent* event)
{
    DetailSection::changeEvent(event);
    // The cards' words are shaded for the palette they were made on.
    if (event->type() == QEvent::PaletteChange && m_rows->count() > 0)
        load();
}

void MembersSection::refreshHeader()
{
    const bool open = m_state.listExpanded();
    m_fold->setIcon(
        Symbols::icon(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), palette()));
    m_fold->setAccessibleName(open ? QStringLiteral("Collapse Schedule") : QStringLiteral("Expand Schedule"));
    m_fold->setToolTip(m_fold->accessibleName());
    for (QAction* action : m_sort->menu()->actions()) {
        const bool current = action->data().toInt() == int(m_state.sortMode());
        action->setChecked(current);
    }
}

void MembersSection::load()
{
    refreshHeader();
    // The cards are made anew; the keyboard stays on the control it was on.
    const QWidget* focused = focusWidget();
    const QString focusedName
        = focused && focused != m_fold && focused != m_sort ? focused->objectName() : QString();
    SectionLook::clearRows(*m_rows);
    const auto refocus = qScopeGuard([this, focusedName] {
        if (focusedName.isEmpty())
            return;
        if (auto* again = findChild<QWidget*>(focusedName))
            again->setFocus(Qt::OtherFocusReason);
    });
    if (!m_state.listExpanded())
        return;
    const QList<OdysseyMember> members = m_state.members();
    if (members.isEmpty()) {
        auto* empty = SectionLook::captionLabel(QStringLiteral("No items in this odyssey yet"), this);
        empty->setObjectName(QStringLiteral("scheduleEmpty"));
        empty->setContentsMargins(0, 8, 0, 8);
        m_rows->addWidget(empty);
        return;
    }
    const QColor editText
        = ReadableColor::against(SectionLook::tint(m_theme, *this), palette().color(QPalette::Button));
    for (const OdysseyMember& member : members) {
        const QUuid id = member.id();
        const ItemKind kind = member.kind();
        auto* card = new MemberCardView(
            member, m_state.isExpanded(id), m_state.memberPartners().of(id), editText, this);
        connect(card, &MemberCardView::toggleRequested, this, [this, member] { m_state.toggleCard(member); });
        connect(
            card, &MemberCardView::editRequested, this, [this, kind, id] { Q_EMIT memberChosen(kind, id); });
        connect(card, &MemberCardView::notesRequested, this,
            [this, kind, id] { Q_EMIT notesRequested(kind, id); });
        connect(card, &MemberCardView::filesRequested, this,
            [this, kind, id] { Q_EMIT filesRequested(kind, id); });
        m_rows->addWidget(card);
    }
}
