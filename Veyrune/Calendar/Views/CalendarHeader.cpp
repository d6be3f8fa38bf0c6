#include "CalendarHeader.h"

#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

QToolButton* button(const QString& name, const QString& accessible, QWidget* parent)
{
    auto* made = new QToolButton(parent);
    made->setObjectName(name);
    made->setAccessibleName(accessible);
    made->setToolTip(accessible);
    return made;
}

QToolButton* symbolButton(
    const QString& symbol, const QString& name, const QString& accessible, QWidget* parent)
{
    QToolButton* made = button(name, accessible, parent);
    made->setIcon(Symbols::icon(symbol, made->palette()));
    made->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return made;
}

} // namespace

CalendarHeader::CalendarHeader(CalendarScreenState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_title(new QLabel(this))
    , m_buttons(new QWidget(this))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    setObjectName(QStringLiteral("calendarHeader"));
    m_title->setObjectName(QStringLiteral("calendarTitle"));
    m_title->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*m_title, TextStyle::Size::Headline, QFont::DemiBold);

    auto* previous = symbolButton(QStringLiteral("chevron.left"), QStringLiteral("calendarPrevious"),
        QStringLiteral("Previous"), m_buttons);
    auto* today = button(QStringLiteral("calendarToday"), QStringLiteral("Today"), m_buttons);
    today->setText(QStringLiteral("Today"));
    TextStyle::setSize(*today, TextStyle::Size::Body, QFont::Medium);
    auto* next = symbolButton(
        QStringLiteral("chevron.right"), QStringLiteral("calendarNext"), QStringLiteral("Next"), m_buttons);
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    today->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(previous, &QToolButton::clicked, &state, &CalendarScreenState::showPrevious);
    connect(today, &QToolButton::clicked, &state, &CalendarScreenState::showToday);
    connect(next, &QToolButton::clicked, &state, &CalendarScreenState::showNext);

    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    buttons->addWidget(previous);
    buttons->addWidget(today);
    buttons->addWidget(next);

    m_layout->setContentsMargins(12, 8, 12, 8);
    m_layout->setSpacing(12);
    m_layout->addWidget(m_buttons, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->addWidget(m_title, 1);

    connect(&state, &CalendarScreenState::viewModeChanged, this, &CalendarHeader::refresh);
    connect(&state, &CalendarScreenState::selectedDateChanged, this, &CalendarHeader::refresh);
    refresh();
}

void CalendarHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void CalendarHeader::refresh()
{
    m_title->setText(m_state.title());
    arrange();
}

// One row while the buttons and a title of its least width fit beside each
// other, else the title under the buttons. The title's least width is not
// made a minimum, so the header never keeps the window from narrowing.
void CalendarHeader::arrange()
{
    const QMargins margins = m_layout->contentsMargins();
    const int rowWidth = margins.left() + m_buttons->sizeHint().width() + 12
        + std::max(wideTitleWidth, m_title->sizeHint().width()) + margins.right();
    const bool wide = width() >= rowWidth;
    if ((m_layout->direction() == QBoxLayout::LeftToRight) == wide)
        return;
    m_layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setSpacing(wide ? 12 : 8);
}
