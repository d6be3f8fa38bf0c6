#include "DetailColumn.h"

#include "CreationButton.h"
#include "CreationDismissLayer.h"
#include "DetailScreens.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Theme/PageMetrics.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

bool onlyEnablingDiffers(DetailScreen a, const DetailScreen& b)
{
    a.disabled = b.disabled;
    return a == b;
}

} // namespace

DetailColumn::DetailColumn(
    MainWindowState& state, const DetailScreens& screens, SidebarColumn& sidebar, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_screens(screens)
    , m_sidebar(sidebar)
    , m_layout(new QVBoxLayout(this))
    , m_dismiss(new CreationDismissLayer(state.creation(), this))
    , m_button(new CreationButton(state, this))
{
    setObjectName(QStringLiteral("detailColumn"));
    setAccessibleName(QStringLiteral("Detail"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_state, &MainWindowState::detailChanged, this, &DetailColumn::update);
    update();
}

void DetailColumn::update()
{
    setMinimumWidth(m_state.detailMinimumWidth(m_state.columnVisibility()));
    const DetailScreen chosen = m_state.detailScreen();
    if (m_built && chosen == m_shown)
        return;
    // A goal completed or reopened keeps its screen, with what it holds and
    // where it was scrolled to; only its input is turned off or on.
    if (m_built && m_screen && onlyEnablingDiffers(chosen, m_shown)) {
        m_shown = chosen;
        m_screen->setEnabled(!chosen.disabled);
        return;
    }
    const DetailScreen old = std::exchange(m_shown, chosen);
    m_built = true;
    // A notes view that leaves the column takes its request with it, so of
    // several requests only the one shown survives.
    if (old.type == DetailScreen::Type::notes && old.kind
        && !(chosen.type == DetailScreen::Type::notes && chosen.kind == old.kind)) {
        const ItemKind kind = *old.kind;
        QTimer::singleShot(0, &m_state, [state = &m_state, kind] { state->notes().close(kind); });
    }
    if (m_screen)
        m_screen->deleteLater();
    QWidget* screen = chosen.type == DetailScreen::Type::itemList ? m_sidebar.createListBody(this)
                                                                  : m_screens.create(chosen, m_state, this);
    m_screen = screen;
    m_layout->addWidget(screen);
    m_dismiss->raise();
    m_button->raise();
}

void DetailColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_dismiss->setGeometry(rect());
    placeButton();
}

void DetailColumn::placeButton()
{
    m_button->adjustSize();
    const QSize size = m_button->size();
    m_button->move(width() - size.width() - PageMetrics::FloatingButtonInset,
        height() - size.height() - PageMetrics::FloatingButtonInset);
}
