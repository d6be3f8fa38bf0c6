#include "CalendarHeader.h"

#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

QToolButton* button(const QString& text, const QString& name, const QString& accessible, QWidget* parent)
{
    auto* made = new QToolButton(parent);
    made->setText(text);
    made->setObjectName(name);
    made->setAccessibleName(accessible);
    made->setToolTip(accessible);
    made->setAutoRaise(true);
    return made;
}

} // namespace

CalendarHeader::CalendarHeader(CalendarScreenState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_title(new QLabel(this))
{
    setObjectName(QStringLiteral("calendarHeader"));
    m_title->setObjectName(QStringLiteral("calendarTitle"));
    m_title->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*m_title, TextStyle::Size::Headline, QFont::Bold);

    auto* previous
        = button(QStringLiteral("‹"), QStringLiteral("calendarPrevious"), QStringLiteral("Previous"), this);
    auto* today
        = button(QStringLiteral("Today"), QStringLiteral("calendarToday"), QStringLiteral("Today"), this);
    auto* next = button(QStringLiteral("›"), QStringLiteral("calendarNext"), QStringLiteral("Next"), this);
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    today->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(previous, &QToolButton::clicked, &state, &CalendarScreenState::showPrevious);
    connect(today, &QToolButton::clicked, &state, &CalendarScreenState::showToday);
    connect(next, &QToolButton::clicked, &state, &CalendarScreenState::showNext);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(m_title, 1);
    row->addWidget(previous);
    row->addWidget(today);
    row->addWidget(next);

    connect(&state, &CalendarScreenState::viewModeChanged, this, &CalendarHeader::refresh);
    connect(&state, &CalendarScreenState::selectedDateChanged, this, &CalendarHeader::refresh);
    refresh();
}

void CalendarHeader::refresh()
{
    m_title->setText(m_state.title());
}
