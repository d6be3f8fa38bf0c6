#include "DateTimeSection.h"

#include "DateSection.h"
#include "Popover.h"

#include "Veyrune/Detail/State/DateTimeDraft.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/AccentTint.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/MonthCalendar.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/DueDateLabels.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

DateTimeSection::DateTimeSection(
    const SectionInfo& info, DateTimeDraft& due, const ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_due(due)
    , m_theme(theme)
    , m_chip(new MenuChip(info.key.widgetName(u"Button"), this))
{
    // The chip opens its own popover, not a menu.
    m_chip->setMenu(nullptr);
    m_chip->setAccessibleName(info.title);
    // The date chip is the roomy pill: 12 above and below, its chevron secondary, springing as it turns.
    m_chip->setLook(MenuChip::roomyPill());
    TextStyle::setSize(*m_chip, TextStyle::Size::Title3);
    headerLayout()->addWidget(m_chip);
    connect(m_chip, &QToolButton::clicked, this, &DateTimeSection::open);
    connect(&m_due, &DateTimeDraft::changed, this, &DateTimeSection::load);
}

void DateTimeSection::buildPopover()
{
    m_popover = new Popover(titleLabel()->text(), this);
    // The quick picks, the day and the time stand well apart; each caption
    // sits close over its picker.
    QVBoxLayout* content = m_popover->content();
    content->setContentsMargins(24, 24, 24, 24);
    content->setSpacing(24);
    m_popover->setMinimumWidth(300);
    const auto [today, tomorrow]
        = DateSection::addQuickPicks(*m_popover, key(), DateSection::QuickPicks::together);
    m_calendar = new MonthCalendar(QStringLiteral("Date"), m_popover);
    m_calendar->setObjectName(key().widgetName(u"Calendar"));
    m_time = DateSection::makeTimeField(key(), m_popover);
    // Both pickers take the popover's width, drawn larger than its words (the
    // time most, as it is read at a glance) and marked in the theme's accent.
    m_calendar->setFont(TextStyle::scaled(m_calendar->font(), 1.15));
    m_time->setFont(TextStyle::scaled(m_time->font(), 1.3));
    AccentTint::follow(*m_calendar, m_theme);
    AccentTint::follow(*m_time, m_theme);
    DateSection::addPickerBlock(*m_popover, QStringLiteral("Date"), *m_calendar);
    DateSection::addPickerBlock(*m_popover, QStringLiteral("Time"), *m_time);

    const auto choose = [this](const std::function<void()>& action) {
        action();
        Q_EMIT edited();
    };
    connect(today, &QPushButton::clicked, this, [this, choose] { choose([this] { m_due.setToday(); }); });
    connect(
        tomorrow, &QPushButton::clicked, this, [this, choose] { choose([this] { m_due.setTomorrow(); }); });
    for (const auto picked : { &QCalendarWidget::clicked, &QCalendarWidget::activated })
        connect(m_calendar, picked, this,
            [this, choose](const QDate& day) { choose([this, day] { m_due.pickDay(day); }); });
    connect(m_time, &QTimeEdit::timeChanged, this,
        [this, choose](const QTime& time) { choose([this, time] { m_due.pickTime(time); }); });
    connect(m_popover, &Popover::closed, this, [this] {
        m_chip->setOpen(false);
        load();
    });
}

void DateTimeSection::open()
{
    if (!m_popover)
        buildPopover();
    load();
    m_popover->openBelow(m_chip);
    m_chip->setOpen(m_popover->isVisible());
    load();
}

namespace {

// The stored day and time, or that none is stored: the pickers alone start from now.
QString chipText(const std::optional<QDateTime>& stored)
{
    if (!stored)
        return noDateLabel();
    const QDateTime due = stored->toLocalTime();
    return DateSection::dateText(due.date()) + QStringLiteral(", ")
        + DateText::format(due, DateStyle::none, TimeStyle::short_, QLocale());
}

} // namespace

void DateTimeSection::load()
{
    const std::optional<QDateTime> stored = m_due.value();
    m_chip->setText(chipText(stored));
    const QDateTime due = stored.value_or(Clock::now()).toLocalTime();
    if (!m_popover)
        return;
    // The calendar takes only clicks as picks, so showing the day needs no
    // silence, which would also keep its month and year from the accessibility bus.
    m_calendar->setSelectedDate(due.date());
    const QSignalBlocker quietTime(m_time);
    m_time->setTime(due.time());
}
