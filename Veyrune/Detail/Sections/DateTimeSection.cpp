#include "DateTimeSection.h"

#include "DateSection.h"
#include "Popover.h"

#include "Veyrune/Detail/State/DateTimeDraft.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/MonthCalendar.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TwentyFourHourPicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

DateTimeSection::DateTimeSection(const SectionInfo& info, DateTimeDraft& due, QWidget* parent)
    : DetailSection(info, parent)
    , m_due(due)
    , m_chip(SectionLook::flatButton(QString(), info.key.widgetName(u"Button"), this))
{
    m_chip->setAccessibleName(info.title);
    headerLayout()->addWidget(m_chip);
    connect(m_chip, &QToolButton::clicked, this, &DateTimeSection::open);
    connect(&m_due, &DateTimeDraft::changed, this, &DateTimeSection::load);
}

void DateTimeSection::buildPopover()
{
    m_popover = new Popover(titleLabel()->text(), this);
    const auto [today, tomorrow] = DateSection::addQuickPicks(*m_popover, key());
    m_popover->content()->addWidget(SectionLook::secondaryLabel(QStringLiteral("Date"), m_popover));
    m_calendar = new MonthCalendar(QStringLiteral("Date"), m_popover);
    m_calendar->setObjectName(key().widgetName(u"Calendar"));
    m_popover->content()->addWidget(m_calendar);
    m_popover->content()->addWidget(SectionLook::secondaryLabel(QStringLiteral("Time"), m_popover));
    m_time = new TwentyFourHourPicker(m_popover);
    m_time->setObjectName(key().widgetName(u"Time"));
    m_popover->content()->addWidget(m_time, 0, Qt::AlignLeft);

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
    connect(m_time, &TwentyFourHourPicker::dateTimeChanged, this, [this, choose](const QDateTime& at) {
        choose([this, at] { m_due.pickTime(at.toLocalTime().time()); });
    });
    connect(m_popover, &Popover::closed, this, &DateTimeSection::load);
}

void DateTimeSection::open()
{
    if (!m_popover)
        buildPopover();
    load();
    m_popover->openBelow(m_chip);
    load();
}

void DateTimeSection::load()
{
    const QDateTime due = m_due.value().value_or(Clock::now()).toLocalTime();
    const bool open = m_popover && m_popover->isVisible();
    m_chip->setText(DateSection::dateText(due.date()) + QStringLiteral(", ")
        + DateText::format(due, DateStyle::none, TimeStyle::short_, QLocale())
        + (open ? QStringLiteral(" ▴") : QStringLiteral(" ▾")));
    if (!m_popover)
        return;
    const QSignalBlocker quietCalendar(m_calendar);
    m_calendar->setSelectedDate(due.date());
    const QSignalBlocker quietTime(m_time);
    m_time->setDateTime(due);
}
