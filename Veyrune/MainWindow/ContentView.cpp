#include "ContentView.h"

#include "DetailColumn.h"
#include "DetailScreens.h"
#include "PlainSidebar.h"
#include "ScheduleOverlay.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/SpringCurve.h"

#include <QDialog>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {

// Quick Entry's panel moves on a spring of response 0.35 s and damping fraction 0.8.
constexpr int QuickEntryMotionMs = 500;

QEasingCurve quickEntrySpring()
{
    return SpringCurve::curve<350, 80, QuickEntryMotionMs>();
}

// The panel `in` of its way up: 0 under the foot and clear, 1 in `place` and opaque.
void placeOnItsWay(QWidget& panel, const QRect& place, qreal in)
{
    panel.setGeometry(place.translated(0, qRound((1 - in) * place.height())));
    if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(panel.graphicsEffect()))
        fade->setOpacity(std::clamp(in, 0.0, 1.0));
}

// The panel sinks from `in` back under the foot as it fades, then goes.
void sink(QWidget& panel, const QRect& place, qreal in)
{
    panel.setAttribute(Qt::WA_TransparentForMouseEvents);
    panel.clearFocus();
    if (!panel.graphicsEffect())
        panel.setGraphicsEffect(new QGraphicsOpacityEffect(&panel));
    auto* fall = new QVariantAnimation(&panel);
    fall->setDuration(QuickEntryMotionMs);
    fall->setEasingCurve(quickEntrySpring());
    fall->setStartValue(in);
    fall->setEndValue(0.0);
    QObject::connect(fall, &QVariantAnimation::valueChanged, &panel,
        [&panel, place](const QVariant& value) { placeOnItsWay(panel, place, value.toReal()); });
    QObject::connect(fall, &QVariantAnimation::finished, &panel, &QObject::deleteLater);
    fall->start();
}

} // namespace

ContentView::ContentView(AppEnvironment& env, SpecialDays& specialDays,
    QList<InvitationSource> invitationSources, Parts parts, std::function<void()> onSignOut, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_specialDays(specialDays)
    , m_state(std::make_unique<MainWindowState>(env, specialDays, std::move(invitationSources)))
    , m_onSignOut(std::move(onSignOut))
    , m_split(new QSplitter(Qt::Horizontal, this))
    , m_specialDayModal(std::move(parts.specialDayModal))
    , m_quickEntryPanel(std::move(parts.quickEntryPanel))
    , m_quickEntryRise(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("contentView"));
    setAccessibleName(QStringLiteral("Veyrune"));
    if (!parts.screens)
        m_ownScreens = std::make_unique<DetailScreens>();
    const DetailScreens& screens = parts.screens ? *parts.screens : *m_ownScreens;
    m_sidebar = parts.sidebar ? parts.sidebar(*m_state, m_split) : new PlainSidebar(*m_state, m_split);
    m_detail = new DetailColumn(*m_state, screens, *m_sidebar, m_split);
    m_split->setObjectName(QStringLiteral("splitView"));
    m_split->addWidget(m_sidebar);
    m_split->addWidget(m_detail);
    m_split->setCollapsible(0, true);
    m_split->setCollapsible(1, false);
    m_split->handle(1)->installEventFilter(this);
    m_split->setStretchFactor(1, 1);
    m_split->setSizes({ m_sidebarWidth, 900 });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = m_sidebar->createToolbar(this);
    if (m_toolbar)
        layout->addWidget(m_toolbar);
    layout->addWidget(m_split, 1);
    m_overlay = new ScheduleOverlay(*m_state, this);

    // Dragging the sidebar shut hides it; the state may open it again.
    connect(m_split, &QSplitter::splitterMoved, this, [this] {
        const int width = m_split->sizes().value(0);
        if (width > 0)
            m_sidebarWidth = width;
        m_state->setColumnVisibility(width == 0 ? MainWindowState::ColumnVisibility::detailOnly
                                                : MainWindowState::ColumnVisibility::all);
    });
    connect(m_state.get(), &MainWindowState::columnVisibilityChanged, this, &ContentView::followColumns);
    // The detail column's minimum follows what it shows (the calendar's day needs less).
    connect(m_state.get(), &MainWindowState::detailChanged, this, &ContentView::holdMinimum);
    setMinimumSize(twoColumnMinimumWidth(), MinimumHeight);
    connect(&m_state->creation(), &Creation::sheetChanged, this, &ContentView::followSheet);
    connect(&specialDays, &SpecialDays::changed, this, &ContentView::followSpecialDay);
    connect(
        &m_state->creation(), &Creation::naturalLanguagePanelChanged, this, &ContentView::followQuickEntry);
    m_quickEntryRise->setDuration(QuickEntryMotionMs);
    m_quickEntryRise->setEasingCurve(quickEntrySpring());
    m_quickEntryRise->setStartValue(0.0);
    m_quickEntryRise->setEndValue(1.0);
    connect(m_quickEntryRise, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_quickEntryIn = value.toReal();
        placeQuickEntry();
    });
    // In place, the panel is drawn without the fade.
    connect(m_quickEntryRise, &QVariantAnimation::finished, this, [this] {
        m_quickEntryIn = 1;
        placeQuickEntry();
        if (m_quickEntry)
            m_quickEntry->setGraphicsEffect(nullptr);
    });
    connect(&m_state->deletions(), &Deletions::confirmationRequested, this,
        [this](Deletions::Confirmation confirmation) { askToConfirm(confirmation); });
}

ContentView::~ContentView()
{
    // The sheet edits the state's values; it goes first.
    delete m_sheet;
}

void ContentView::signOut()
{
    if (m_onSignOut)
        m_onSignOut();
}

int ContentView::twoColumnMinimumWidth() const
{
    return minimumWidth(MainWindowState::ColumnVisibility::all);
}

int ContentView::minimumWidth(MainWindowState::ColumnVisibility columns) const
{
    const int detail = m_state->detailMinimumWidth(columns);
    // The divider stays beside the detail column alone, to drag the sidebar out again.
    const int shown = m_split->handleWidth() + detail
        + (columns == MainWindowState::ColumnVisibility::detailOnly ? 0 : m_sidebar->minimumWidth());
    return std::max(shown, m_toolbar ? m_toolbar->minimumSizeHint().width() : 0);
}

void ContentView::holdMinimum()
{
    const int needed = minimumWidth(m_state->columnVisibility());
    const int shown = width();
    setMinimumSize(needed, MinimumHeight);
    // The window widens at once to what its columns need: the divider
    // dragged back never lays a column past either edge.
    if (QWidget* top = window(); top != this && isVisible() && shown < needed)
        top->resize(top->width() + needed - shown, top->height());
}

void ContentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_state->appeared();
    followSpecialDay();
}

void ContentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeQuickEntry();
}

void ContentView::followQuickEntry()
{
    const bool shown = m_state->creation().showsNaturalLanguagePanel();
    if (shown && !m_quickEntry && m_quickEntryPanel) {
        m_quickEntry = m_quickEntryPanel(*m_state, this);
        // A question or the examples make the panel taller; it grows upwards.
        m_quickEntry->installEventFilter(this);
        m_quickEntry->setGraphicsEffect(new QGraphicsOpacityEffect(m_quickEntry));
        m_quickEntryIn = 0;
        placeQuickEntry();
        m_quickEntry->show();
        m_quickEntry->raise();
        m_quickEntry->setFocus();
        m_quickEntryRise->start();
    } else if (!shown && m_quickEntry) {
        // Every showing starts afresh: the panel goes with what was typed.
        m_quickEntryRise->stop();
        const QRect place = quickEntryPlace();
        QWidget* leaving = std::exchange(m_quickEntry, nullptr);
        leaving->removeEventFilter(this);
        sink(*leaving, place, m_quickEntryIn);
    }
}

bool ContentView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_quickEntry && event->type() == QEvent::LayoutRequest)
        placeQuickEntry();
    // The hidden sidebar's divider dragged out: both columns come back before
    // the divider moves, so a window too narrow for them widens first
    // instead of the divider and the sidebar sliding past its left edge.
    if (watched == m_split->handle(1) && event->type() == QEvent::MouseMove
        && m_state->columnVisibility() == MainWindowState::ColumnVisibility::detailOnly) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if ((move->buttons() & Qt::LeftButton) && move->position().x() > m_split->handleWidth())
            m_state->setColumnVisibility(MainWindowState::ColumnVisibility::all);
    }
    return QWidget::eventFilter(watched, event);
}

void ContentView::placeQuickEntry()
{
    if (m_quickEntry)
        placeOnItsWay(*m_quickEntry, quickEntryPlace(), m_quickEntryIn);
}

// Across both columns, as high as the panel needs, on the window's foot.
QRect ContentView::quickEntryPlace() const
{
    const QRect columns = m_split->geometry();
    const int needed = m_quickEntry->heightForWidth(columns.width());
    const int height = std::min(needed > 0 ? needed : m_quickEntry->sizeHint().height(), columns.height());
    return { columns.left(), columns.bottom() + 1 - height, columns.width(), height };
}

void ContentView::followColumns()
{
    const bool hidden = m_state->columnVisibility() == MainWindowState::ColumnVisibility::detailOnly;
    holdMinimum();
    const QList<int> sizes = m_split->sizes();
    // The window may have widened just now, before the divider heard of it.
    const int total = std::max(sizes.value(0) + sizes.value(1), m_split->width() - m_split->handleWidth());
    if (hidden && sizes.value(0) > 0) {
        m_split->setSizes({ 0, total });
    } else if (!hidden && sizes.value(0) == 0) {
        const int sidebar = std::clamp(m_sidebarWidth, m_sidebar->minimumWidth(),
            std::max(m_sidebar->minimumWidth(),
                total - m_state->detailMinimumWidth(MainWindowState::ColumnVisibility::all)));
        m_split->setSizes({ sidebar, total - sidebar });
    }
}

void ContentView::followSheet()
{
    const std::optional<ItemKind> kind = m_state->creation().presentedSheet();
    if (kind && !m_sheet) {
        m_sheet = new CreationSheet(*m_state, m_env.theme, *kind, this);
        m_sheet->setAttribute(Qt::WA_DeleteOnClose);
        m_sheet->open();
    } else if (!kind && m_sheet) {
        m_sheet->close();
    }
}

void ContentView::followSpecialDay()
{
    if (!m_specialDays.shouldShowModal() || !m_specialDays.currentDay() || m_specialDay || !m_specialDayModal)
        return;
    m_specialDay = m_specialDayModal(*m_specialDays.currentDay(), this);
    m_specialDay->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_specialDay, &QDialog::finished, this, [this] { m_specialDays.dismiss(); });
    m_specialDay->open();
}

QCoro::Task<void> ContentView::askToConfirm(Deletions::Confirmation confirmation)
{
    QPointer<ContentView> self(this);
    const Deletions::ConfirmationText text = Deletions::textOf(confirmation);
    const bool confirmed = co_await m_env.prompter.confirm(
        this, text.title, text.message, text.confirmButton, Prompter::ButtonRole::Destructive);
    if (self)
        m_state->deletions().answerConfirmation(confirmed);
}
