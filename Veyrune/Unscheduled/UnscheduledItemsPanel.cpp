#include "UnscheduledItemsPanel.h"

#include "UnscheduledListView.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Calendar/DraggableCalendarEvent.h"
#include "Veyrune/MainWindow/State/MainWindowSettings.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TintedChip.h"
#include "Veyrune/Unscheduled/State/UnscheduledListModel.h"
#include "Veyrune/Unscheduled/State/UnscheduledPanelState.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString ExpandedKey = QStringLiteral("calendar.filter.unscheduledExpanded");
constexpr int SuccessFadeMs = 250;

QColor named(const char* name)
{
    return ColorNames::colorFromName(QString::fromLatin1(name));
}

} // namespace

UnscheduledItemsPanel::UnscheduledItemsPanel(MainWindowState& window, QWidget* parent)
    : QFrame(parent)
    , m_window(window)
    , m_state(std::make_unique<UnscheduledPanelState>(
          window.environment().modelContext, window.environment().defaults))
{
    setObjectName(QStringLiteral("unscheduledPanel"));
    setAccessibleName(QStringLiteral("Unscheduled"));
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(makeActions());
    body->addWidget(Divider::line(m_body));
    body->addWidget(makeInfoLine());
    body->addWidget(Divider::line(m_body));
    body->addWidget(makeSortRow());
    m_model = new UnscheduledListModel(*m_state, window.environment().modelContext, this);
    m_rows = new QWidget(m_body);
    m_rows->setObjectName(QStringLiteral("unscheduledList"));
    auto* rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(AccordionSection::ContentInset, 8, AccordionSection::ContentInset, 8);
    m_list = new UnscheduledListView(*m_model, m_state->usesGlass(), m_rows);
    rows->addWidget(m_list);
    connect(m_list, &UnscheduledListView::opened, this,
        [this](const UnscheduledItem& item) { m_window.select(item.ownerKind(), item.ownerId()); });
    body->addWidget(m_rows);

    m_empty = new QWidget(m_body);
    m_empty->setObjectName(QStringLiteral("unscheduledEmpty"));
    m_empty->setMinimumHeight(120);
    auto* empty = new QVBoxLayout(m_empty);
    empty->setSpacing(12);
    auto* tray = new QLabel(m_empty);
    const QColor secondary = TextStyle::color(TextStyle::Color::Secondary, palette());
    tray->setPixmap(Symbols::pixmap(QStringLiteral("tray.and.arrow.down"), QSize(40, 40),
        ReadableColor::blend(palette().color(QPalette::Window), secondary, 0.6), devicePixelRatioF()));
    tray->setAlignment(Qt::AlignCenter);
    auto* words = new QLabel(QStringLiteral("Drag auto-scheduled items here to unschedule"), m_empty);
    words->setAlignment(Qt::AlignCenter);
    words->setWordWrap(true);
    TextStyle::setSize(*words, TextStyle::Size::Caption);
    TextStyle::setColor(*words, TextStyle::Color::Secondary);
    empty->addWidget(tray);
    empty->addWidget(words);
    body->addWidget(m_empty);
    column->addWidget(m_body);

    connect(m_state.get(), &UnscheduledPanelState::itemsChanged, this, &UnscheduledItemsPanel::showCount);
    connect(
        m_state.get(), &UnscheduledPanelState::runStateChanged, this, &UnscheduledItemsPanel::showRunState);
    setExpanded(window.settings().calendarOption(ExpandedKey));
    m_model->follow();
    // Until the list is first built it claims neither rows nor emptiness.
    for (QWidget* part : { m_rows, m_empty, static_cast<QWidget*>(m_badge) })
        part->hide();
    showInfo();
    showRunState();
}

UnscheduledItemsPanel::~UnscheduledItemsPanel() = default;

QWidget* UnscheduledItemsPanel::makeHeader()
{
    m_header = new QToolButton(this);
    m_header->setObjectName(QStringLiteral("unscheduledHeader"));
    // The style rings it only when the keyboard brought the focus: the panel's first focus is no choice.
    m_header->setAutoRaise(true);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setAccessibleName(QStringLiteral("Unscheduled"));
    auto* row = new QHBoxLayout(m_header);
    // The header reads as one more of the filter sections above it.
    row->setContentsMargins(AccordionSection::TitleInset, 6, AccordionSection::TitleInset, 6);
    auto* title = new QLabel(QStringLiteral("Unscheduled"), m_header);
    TextStyle::setSize(*title, TextStyle::Size::Headline);
    m_badge = new TintedChip(QString(), named("red"), m_header);
    m_badge->setObjectName(QStringLiteral("unscheduledBadge"));
    m_badge->setSolid(true);
    m_badge->setFrame({ 6, 2, 10 });
    TextStyle::setSize(*m_badge, TextStyle::Size::Caption2, QFont::DemiBold);
    m_chevron = new QLabel(m_header);
    for (QLabel* part : { title, static_cast<QLabel*>(m_badge), m_chevron })
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(m_badge);
    row->addWidget(m_chevron);
    m_header->setMinimumHeight(row->sizeHint().height());
    connect(m_header, &QToolButton::clicked, this, [this] {
        setExpanded(!m_body->isVisibleTo(this));
        m_window.settings().setCalendarOption(ExpandedKey, m_body->isVisibleTo(this));
    });
    return m_header;
}

QWidget* UnscheduledItemsPanel::makeActions()
{
    auto* area = new QWidget(m_body);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(AccordionSection::ContentInset, 10, AccordionSection::ContentInset, 10);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_autoSchedule = new QPushButton(QStringLiteral("Auto-Schedule All"), area);
    m_autoSchedule->setObjectName(QStringLiteral("autoScheduleAll"));
    m_autoSchedule->setAutoDefault(false);
    if (m_state->usesGlass()) {
        // The glass capsule: translucent inside its edge, its label in the text colour.
        m_autoSchedule->setIcon(
            Symbols::tinted(QStringLiteral("calendar.badge.clock"), palette().color(QPalette::ButtonText)));
        ButtonLook::setCard(*m_autoSchedule, ButtonLook::Shape::capsule, ButtonLook::Surface::glass);
    } else {
        m_autoSchedule->setIcon(
            Symbols::tinted(QStringLiteral("calendar.badge.clock"), ThemeColors::onFill()));
        ButtonLook::setFilled(*m_autoSchedule, named("blue"), ButtonLook::Shape::capsule);
    }
    connect(m_autoSchedule, &QPushButton::clicked, m_state.get(), &UnscheduledPanelState::autoScheduleAll);
    m_undo = new QToolButton(area);
    m_undo->setObjectName(QStringLiteral("undoAutoScheduling"));
    m_undo->setIcon(Symbols::tinted(QStringLiteral("arrow.uturn.backward.circle.fill"),
        ReadableColor::against(named("orange"), palette().color(QPalette::Window), 3.0)));
    m_undo->setIconSize(QSize(24, 24));
    m_undo->setAutoRaise(true);
    m_undo->setToolTip(QStringLiteral("Undo auto-scheduling"));
    m_undo->setAccessibleName(m_undo->toolTip());
    connect(m_undo, &QToolButton::clicked, m_state.get(), &UnscheduledPanelState::undoAutoScheduling);
    row->addWidget(m_autoSchedule, 1);
    row->addWidget(m_undo);
    column->addLayout(row);
    m_success = new QLabel(area);
    m_success->setObjectName(QStringLiteral("autoScheduleSuccess"));
    TextStyle::setSize(*m_success, TextStyle::Size::Caption);
    SectionLook::setTextColor(*m_success, named("green"));
    // The line comes and goes with a fade.
    m_successOpacity = new QGraphicsOpacityEffect(m_success);
    m_successOpacity->setOpacity(0);
    m_success->setGraphicsEffect(m_successOpacity);
    m_success->hide();
    m_successFade = new QPropertyAnimation(m_successOpacity, "opacity", this);
    m_successFade->setDuration(SuccessFadeMs);
    // Faded in, the line is drawn without the effect, whose picture would blur its words.
    connect(m_successFade, &QPropertyAnimation::finished, this, [this] {
        if (qFuzzyIsNull(m_successOpacity->opacity()))
            m_success->hide();
        else
            m_successOpacity->setEnabled(false);
    });
    column->addWidget(m_success);
    m_notice = new QLabel(area);
    m_notice->setObjectName(QStringLiteral("unscheduledNotice"));
    m_notice->setWordWrap(true);
    m_notice->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*m_notice, TextStyle::Size::Caption);
    m_notice->hide();
    column->addWidget(m_notice);
    return area;
}

QWidget* UnscheduledItemsPanel::makeInfoLine()
{
    // A band across the panel in a faint blue.
    auto* line = new CardFrame(CardFrame::Surface::tinted, m_body);
    line->setObjectName(QStringLiteral("unscheduledInfo"));
    line->setHue(named("blue"));
    line->setEdge(CardFrame::Edge::none);
    line->setRadius(0);
    const QColor tint = line->fill();
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(AccordionSection::ContentInset, 8, AccordionSection::ContentInset, 8);
    auto* icon = new QLabel(line);
    icon->setPixmap(Symbols::pixmap(QStringLiteral("info.circle.fill"), QSize(12, 12),
        ReadableColor::markOn(named("blue"), tint), devicePixelRatioF()));
    m_info = new QLabel(line);
    m_info->setObjectName(QStringLiteral("unscheduledInfoText"));
    m_info->setWordWrap(true);
    TextStyle::setSize(*m_info, TextStyle::Size::Caption2);
    TextStyle::setColor(*m_info, TextStyle::Color::Secondary);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(m_info, 1);
    return line;
}

QWidget* UnscheduledItemsPanel::makeSortRow()
{
    auto* line = new QWidget(m_body);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(AccordionSection::ContentInset, 8, AccordionSection::ContentInset, 8);
    row->addStretch();
    m_sort = new QToolButton(line);
    m_sort->setObjectName(QStringLiteral("unscheduledSort"));
    m_sort->setAccessibleName(QStringLiteral("Sort"));
    m_sort->setToolTip(QStringLiteral("Sort"));
    m_sort->setIcon(Symbols::tinted(
        QStringLiteral("arrow.up.arrow.down"), TextStyle::color(TextStyle::Color::Secondary, palette())));
    m_sort->setIconSize(QSize(18, 18));
    m_sort->setAutoRaise(true);
    m_sort->setPopupMode(QToolButton::InstantPopup);
    SectionLook::hideMenuIndicator(*m_sort);
    auto* menu = new QMenu(m_sort);
    for (UnscheduledSort sort : UnscheduledCollection::sorts()) {
        QAction* entry = menu->addAction(UnscheduledCollection::label(sort));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, sort] { m_state->setSort(sort); });
    }
    // The current order carries a checkmark, every other the sort arrows.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* entry : menu->actions()) {
            const bool current = entry->text() == UnscheduledCollection::label(m_state->sort());
            entry->setChecked(current);
            entry->setIcon(
                Symbols::icon(current ? QStringLiteral("checkmark") : QStringLiteral("arrow.up.arrow.down"),
                    menu->palette()));
        }
    });
    m_sort->setMenu(menu);
    row->addWidget(m_sort);
    return line;
}

void UnscheduledItemsPanel::showCount()
{
    const QList<UnscheduledItem>& items = m_state->items();
    m_rows->setVisible(!items.isEmpty());
    m_empty->setVisible(items.isEmpty());
    m_badge->setText(QString::number(items.size()));
    m_badge->setVisible(!items.isEmpty());
    m_badge->setAccessibleName(QStringLiteral("%1 unscheduled").arg(items.size()));
    describeHeader();
    showInfo();
    showRunState();
}

void UnscheduledItemsPanel::showInfo()
{
    m_info->setText(QStringLiteral("Items without a duration will default to %1 when auto-scheduled.")
                        .arg(m_state->defaultDurationText()));
}

void UnscheduledItemsPanel::showRunState()
{
    const bool busy = m_state->isAutoScheduling();
    m_autoSchedule->setText(busy ? QStringLiteral("Scheduling...") : QStringLiteral("Auto-Schedule All"));
    m_autoSchedule->setEnabled(!busy && !m_state->items().isEmpty());
    m_undo->setVisible(m_state->canUndo());
    m_success->setText(m_state->successText());
    fadeSuccess(m_state->showsSuccess());
    m_notice->setText(m_state->noticeText());
    m_notice->setVisible(!m_state->noticeText().isEmpty());
}

void UnscheduledItemsPanel::fadeSuccess(bool shown)
{
    const qreal target = shown ? 1 : 0;
    const qreal heading = m_successFade->state() == QAbstractAnimation::Running
        ? m_successFade->endValue().toReal()
        : m_successOpacity->opacity();
    if (qFuzzyCompare(heading + 1, target + 1))
        return;
    if (shown)
        m_success->show();
    m_successOpacity->setEnabled(true);
    m_successFade->stop();
    m_successFade->setStartValue(m_successOpacity->opacity());
    m_successFade->setEndValue(target);
    m_successFade->start();
}

void UnscheduledItemsPanel::setExpanded(bool expanded)
{
    m_chevron->setPixmap(
        Symbols::pixmap(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
            QSize(12, 12), TextStyle::color(TextStyle::Color::Secondary, palette()), devicePixelRatioF()));
    m_body->setVisible(expanded);
    describeHeader();
}

// The header reads its count, as its badge shows it, and whether it is open.
void UnscheduledItemsPanel::describeHeader()
{
    const QString state
        = m_body->isVisibleTo(this) ? QStringLiteral("Expanded") : QStringLiteral("Collapsed");
    m_header->setAccessibleDescription(
        m_badge->isVisibleTo(this) ? m_badge->accessibleName() + QStringLiteral(", ") + state : state);
}

void UnscheduledItemsPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    m_state->setShown(true);
}

void UnscheduledItemsPanel::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    m_state->setShown(false);
}

void UnscheduledItemsPanel::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(DraggableCalendarEvent::mimeType()))
        event->acceptProposedAction();
}

void UnscheduledItemsPanel::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(DraggableCalendarEvent::mimeType()))
        event->acceptProposedAction();
}

void UnscheduledItemsPanel::dropEvent(QDropEvent* event)
{
    const QByteArray data = event->mimeData()->data(DraggableCalendarEvent::mimeType());
    if (m_state->drop(data))
        event->acceptProposedAction();
}
