#include "CalendarEventItem.h"

#include "Veyrune/Theme/State/ColorNames.h"

#include <QLocale>

namespace {

template <typename... Fs>
struct Overloaded : Fs...
{
    using Fs::operator()...;
};

} // namespace

QUuid CalendarEventItem::id() const
{
    return std::visit([](const auto& p) { return p.id; }, m_payload);
}

QString CalendarEventItem::title() const
{
    return std::visit(
        Overloaded { [](const Holiday& p) { return p.name; }, [](const auto& p) { return p.title; } },
        m_payload);
}

QDateTime CalendarEventItem::startDate() const
{
    return std::visit(
        Overloaded { [](const Holiday& p) { return p.date; }, [](const auto& p) { return p.startDate; } },
        m_payload);
}

std::optional<QDateTime> CalendarEventItem::endDate() const
{
    return std::visit(Overloaded { [](const Holiday&) { return std::optional<QDateTime>(); },
                          [](const auto& p) { return p.endDate; } },
        m_payload);
}

QColor CalendarEventItem::color() const
{
    return std::visit(
        Overloaded { [](const Holiday&) { return ColorNames::colorFromName(QStringLiteral("purple")); },
            [](const auto& p) { return p.color; } },
        m_payload);
}

std::optional<QUuid> CalendarEventItem::categoryId() const
{
    return std::visit(Overloaded { [](const Period&) { return std::optional<QUuid>(); },
                          [](const Holiday&) { return std::optional<QUuid>(); },
                          [](const auto& p) { return p.categoryId; } },
        m_payload);
}

QList<QUuid> CalendarEventItem::tagIds() const
{
    return std::visit(
        Overloaded { [](const Period&) { return QList<QUuid>(); },
            [](const Holiday&) { return QList<QUuid>(); }, [](const auto& p) { return p.tagIds; } },
        m_payload);
}

bool CalendarEventItem::isRecurring() const
{
    const Kind* kind = std::get_if<Kind>(&m_payload);
    return kind && kind->isRecurring;
}

bool CalendarEventItem::isAutoScheduled() const
{
    return std::visit(Overloaded { [](const Period&) { return false; }, [](const Holiday&) { return false; },
                          [](const auto& p) { return p.isAutoScheduled; } },
        m_payload);
}

QUuid CalendarEventItem::originalId() const
{
    return std::visit(
        Overloaded { [](const Kind& p) { return p.original; }, [](const Habit& p) { return p.originalHabit; },
            [](const Step& p) { return p.originalParent; }, [](const auto& p) { return p.id; } },
        m_payload);
}

std::optional<QUuid> CalendarEventItem::originalStepId() const
{
    if (const Step* step = std::get_if<Step>(&m_payload))
        return step->originalStep;
    return std::nullopt;
}

std::optional<QString> CalendarEventItem::targetLabel() const
{
    if (const Habit* habit = std::get_if<Habit>(&m_payload))
        return habit->targetLabel;
    return std::nullopt;
}

bool CalendarEventItem::isStep() const
{
    return std::holds_alternative<Step>(m_payload);
}

bool CalendarEventItem::isKind() const
{
    return std::holds_alternative<Kind>(m_payload) || std::holds_alternative<Habit>(m_payload);
}

QString CalendarEventItem::typeLabel() const
{
    switch (m_case) {
    case Case::goal:
        return QStringLiteral("Goal");
    case Case::task:
        return QStringLiteral("Task");
    case Case::event:
        return QStringLiteral("Event");
    case Case::appointment:
        return QStringLiteral("Appointment");
    case Case::reminder:
        return QStringLiteral("Reminder");
    case Case::habit:
        return QStringLiteral("Habit");
    case Case::odyssey:
        return QStringLiteral("Odyssey");
    case Case::goalStep:
        return QStringLiteral("Goal Step");
    case Case::taskStep:
        return QStringLiteral("Task Step");
    case Case::eventStep:
        return QStringLiteral("Event Step");
    case Case::appointmentStep:
        return QStringLiteral("Appointment Step");
    case Case::sleepBlock:
        return QStringLiteral("Sleep");
    case Case::unavailableBlock:
        return QStringLiteral("Unavailable");
    case Case::holiday:
        return QStringLiteral("Holiday");
    }
    return {};
}

QString CalendarEventItem::popoverSymbol() const
{
    return m_case == Case::odyssey ? QStringLiteral("veyrune.circle.fill") : iconName();
}

QString CalendarEventItem::iconName() const
{
    switch (m_case) {
    case Case::goal:
    case Case::goalStep:
        return QStringLiteral("trophy");
    case Case::task:
    case Case::taskStep:
        return QStringLiteral("checkmark.circle");
    case Case::event:
    case Case::eventStep:
        return QStringLiteral("party.popper");
    case Case::appointment:
    case Case::appointmentStep:
    case Case::holiday:
        return QStringLiteral("calendar.badge.clock");
    case Case::reminder:
        return QStringLiteral("bell.fill");
    case Case::habit:
        return QStringLiteral("repeat.circle");
    case Case::odyssey:
        return QStringLiteral("map");
    case Case::sleepBlock:
        return QStringLiteral("bed.double.fill");
    case Case::unavailableBlock:
        return QStringLiteral("xmark.circle.fill");
    }
    return {};
}

QString CalendarEventItem::displayTitle() const
{
    if (const Habit* habit = std::get_if<Habit>(&m_payload))
        return habit->targetLabel ? QStringLiteral("%1 (%2)").arg(habit->title, *habit->targetLabel)
                                  : habit->title;
    if (const Step* step = std::get_if<Step>(&m_payload))
        return step->title.startsWith(u"Due:") ? step->title : QStringLiteral("↳ ") + step->title;
    return title();
}

bool CalendarEventItem::isAllDay(const QTimeZone& zone) const
{
    return isAllDayAt(startDate().toTimeZone(zone));
}

bool CalendarEventItem::isAllDayAt(const QDateTime& localStart) const
{
    if (isPeriod())
        return false;
    if (m_case == Case::holiday)
        return true;
    const QTime time = localStart.time();
    return time.hour() == 0 && time.minute() == 0;
}

std::optional<QString> CalendarEventItem::timeRangeText(bool use24HourFormat, const QTimeZone& zone) const
{
    if (isAllDay(zone))
        return std::nullopt;
    const QString start = formatTime(startDate(), use24HourFormat, zone);
    const std::optional<QDateTime> end = endDate();
    if (!end)
        return start;
    return start + QStringLiteral(" - ") + formatTime(*end, use24HourFormat, zone);
}

CalendarEventItem CalendarEventItem::withDates(const QDateTime& start, const QDateTime& end) const
{
    CalendarEventItem copy = *this;
    std::visit(Overloaded { [&](Holiday& p) { p.date = start; },
                   [&](auto& p) {
                       p.startDate = start;
                       p.endDate = end;
                   } },
        copy.m_payload);
    if (!copy.m_wholeSpan)
        copy.m_wholeSpan = Span { startDate(), endDate().value_or(startDate()) };
    return copy;
}

CalendarEventItem CalendarEventItem::withTimeBlock(const QUuid& blockId) const&
{
    return CalendarEventItem(*this).withTimeBlock(blockId);
}

CalendarEventItem CalendarEventItem::withTimeBlock(const QUuid& blockId) &&
{
    m_timeBlockId = blockId;
    return std::move(*this);
}

QString formatTime(const QDateTime& time, bool use24HourFormat, const QTimeZone& zone)
{
    const QTime clock = time.toTimeZone(zone).time();
    return use24HourFormat
        ? clock.toString(QStringLiteral("HH:mm"))
        : QLocale(QLocale::English, QLocale::UnitedStates).toString(clock, QStringLiteral("h:mm AP"));
}
