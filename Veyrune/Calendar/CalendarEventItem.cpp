#include "CalendarEventItem.h"

#include "Veyrune/Platform/Foundation/ClockText.h"

#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/KindSymbols.h"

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

std::optional<CalendarKind> CalendarEventItem::itemKind() const
{
    switch (m_case) {
    case Case::goal:
        return CalendarKind { ItemKind::goal };
    case Case::task:
        return CalendarKind { ItemKind::task };
    case Case::event:
        return CalendarKind { ItemKind::event };
    case Case::appointment:
        return CalendarKind { ItemKind::appointment };
    case Case::reminder:
        return CalendarKind { ItemKind::reminder };
    case Case::habit:
        return CalendarKind { ItemKind::habit };
    case Case::odyssey:
        return CalendarKind { ItemKind::odyssey };
    case Case::goalStep:
        return CalendarKind { ItemKind::goal, true };
    case Case::taskStep:
        return CalendarKind { ItemKind::task, true };
    case Case::eventStep:
        return CalendarKind { ItemKind::event, true };
    case Case::appointmentStep:
        return CalendarKind { ItemKind::appointment, true };
    case Case::sleepBlock:
    case Case::unavailableBlock:
    case Case::holiday:
        break;
    }
    return std::nullopt;
}

QString CalendarEventItem::typeLabel() const
{
    if (const auto shown = itemKind())
        return labelOf(*shown);
    switch (m_case) {
    case Case::sleepBlock:
        return QStringLiteral("Sleep");
    case Case::unavailableBlock:
        return QStringLiteral("Unavailable");
    default:
        return QStringLiteral("Holiday");
    }
}

QString CalendarEventItem::iconName() const
{
    // A step is drawn as its item; a holiday as an appointment.
    if (const auto shown = itemKind())
        return KindSymbols::of(shown->kind);
    switch (m_case) {
    case Case::sleepBlock:
        return QStringLiteral("bed.double.fill");
    case Case::unavailableBlock:
        return QStringLiteral("xmark.circle.fill");
    default:
        return KindSymbols::of(ItemKind::appointment);
    }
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

CalendarEventItem CalendarEventItem::withTitle(QString title) &&
{
    std::visit(Overloaded { [&](Holiday& p) { p.name = std::move(title); },
                   [&](auto& p) { p.title = std::move(title); } },
        m_payload);
    return std::move(*this);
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
    return ClockText::text(
        time, use24HourFormat ? HourCycle::TwentyFour : HourCycle::Desktop, QLocale(), zone);
}
