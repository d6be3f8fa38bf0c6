#include "UnscheduledItem.h"
#include "Veyrune/Unscheduled/State/UnscheduledKindRules.h"

#include "Veyrune/Calendar/CalendarKind.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/State/KindSymbols.h"

#include <type_traits>
#include <utility>

namespace {

template <typename T>
constexpr bool isStepValue = !std::is_pointer_v<T>;

// What a held value stands for: a step as its item's kind.
template <typename T>
CalendarKind kindHeld()
{
    if constexpr (isStepValue<T>)
        return { itemKindOf<std::remove_pointer_t<decltype(std::declval<T>().parent)>>, true };
    else
        return { itemKindOf<std::remove_pointer_t<T>> };
}

CalendarKind kindOfValue(const UnscheduledItem::Value& value)
{
    return std::visit([](const auto& held) { return kindHeld<std::decay_t<decltype(held)>>(); }, value);
}

// The panel's own symbols: events and appointments by calendar badges, every
// step as a checklist; the other kinds by their own symbol.
QString panelSymbol(const CalendarKind& shown)
{
    if (shown.step)
        return QStringLiteral("checklist");
    const QStringView badge
        = visitUnscheduledRules(shown.kind, [](auto rules) { return rules.calendarBadge; });
    return badge.isEmpty() ? KindSymbols::of(shown.kind) : badge.toString();
}

// What carries the duration and time of day: the step, else the item.
template <typename T>
auto* holder(const T& held)
{
    if constexpr (isStepValue<T>)
        return held.step;
    else
        return held;
}

// What carries priority, stamps and the sync flag: a step's parent, else the item.
template <typename T>
auto* owner(const T& held)
{
    if constexpr (isStepValue<T>)
        return held.parent;
    else
        return held;
}

// The family of the item held, or of a step's parent.
template <typename T>
using FamilyHeld = ItemFamily<itemKindOf<std::remove_pointer_t<decltype(owner(std::declval<const T&>()))>>>;

template <typename T>
constexpr bool hasEffort = UnscheduledKindRules<FamilyHeld<T>::kind>::hasEffort;

std::optional<qint64> minutesOf(const std::optional<qint64>& value, const std::optional<QString>& unit)
{
    // A length of nought or less is none: the row's length menu offers no such choice.
    if (!value || !unit || *value <= 0)
        return std::nullopt;
    const QString name = unit->toLower();
    if (name == u"minutes")
        return *value;
    if (name == u"hours")
        return CheckedArithmetic::multiply<qint64>(*value, 60);
    // A working day of eight hours.
    if (name == u"days")
        return CheckedArithmetic::multiply<qint64>(*value, 480);
    return std::nullopt;
}

} // namespace

QUuid UnscheduledItem::id() const
{
    return std::visit([](const auto& held) { return holder(held)->localId(); }, m_value);
}

QString UnscheduledItem::title() const
{
    return std::visit([](const auto& held) { return holder(held)->title(); }, m_value);
}

std::optional<QString> UnscheduledItem::parentTitle() const
{
    return std::visit(
        [](const auto& held) -> std::optional<QString> {
            if constexpr (isStepValue<std::decay_t<decltype(held)>>)
                return held.parent->title();
            else
                return std::nullopt;
        },
        m_value);
}

ItemKind UnscheduledItem::ownerKind() const
{
    switch (kind()) {
    case Kind::task:
    case Kind::taskStep:
        return ItemKind::task;
    case Kind::goal:
    case Kind::goalStep:
        return ItemKind::goal;
    case Kind::reminder:
        return ItemKind::reminder;
    case Kind::event:
    case Kind::eventStep:
        return ItemKind::event;
    case Kind::appointment:
    case Kind::appointmentStep:
        return ItemKind::appointment;
    }
    return ItemKind::task;
}

QUuid UnscheduledItem::ownerId() const
{
    return std::visit([](const auto& held) { return owner(held)->localId(); }, m_value);
}

std::optional<qint64> UnscheduledItem::priority() const
{
    return std::visit([](const auto& held) { return owner(held)->priority(); }, m_value);
}

std::optional<qint64> UnscheduledItem::difficulty() const
{
    return std::visit(
        [](const auto& held) -> std::optional<qint64> {
            if constexpr (!hasEffort<std::decay_t<decltype(held)>>)
                return std::nullopt;
            else
                return owner(held)->difficulty();
        },
        m_value);
}

std::optional<QDateTime> UnscheduledItem::sortDate() const
{
    return std::visit(
        [](const auto& held) -> std::optional<QDateTime> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (UnscheduledKindRules<FamilyHeld<T>::kind>::datedByTarget)
                return held->targetDate();
            else if constexpr (isStepValue<T>)
                return held.step->dueDate() ? held.step->dueDate() : held.step->startDate();
            else
                return held->startDate() ? held->startDate() : held->targetDate();
        },
        m_value);
}

std::optional<qint64> UnscheduledItem::durationValue() const
{
    return std::visit(
        [](const auto& held) -> std::optional<qint64> {
            if constexpr (!hasEffort<std::decay_t<decltype(held)>>)
                return std::nullopt;
            else
                return holder(held)->targetDurationValue();
        },
        m_value);
}

std::optional<QString> UnscheduledItem::durationUnit() const
{
    return std::visit(
        [](const auto& held) -> std::optional<QString> {
            if constexpr (!hasEffort<std::decay_t<decltype(held)>>)
                return std::nullopt;
            else
                return holder(held)->targetDurationUnit();
        },
        m_value);
}

std::optional<qint64> UnscheduledItem::durationMinutes() const
{
    return minutesOf(durationValue(), durationUnit());
}

std::optional<TimeOfDayType> UnscheduledItem::timeOfDay() const
{
    const std::optional<QString> raw = std::visit(
        [](const auto& held) -> std::optional<QString> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (!hasEffort<T>)
                return std::nullopt;
            else if constexpr (isStepValue<T>)
                return held.step->timeOfDay();
            else
                return held->timeOfDayType();
        },
        m_value);
    return raw ? TimeOfDay::fromRawValue(*raw) : std::nullopt;
}

QString UnscheduledItem::typeLabel() const
{
    return labelOf(kindOfValue(m_value));
}

QString UnscheduledItem::typeKey() const
{
    return payloadWordOf(kindOfValue(m_value));
}

QString UnscheduledItem::colorType() const
{
    return ItemKinds::title(kindOfValue(m_value).kind);
}

QString UnscheduledItem::iconName() const
{
    return panelSymbol(kindOfValue(m_value));
}

bool UnscheduledItem::supportsBlocks() const
{
    return !isStep() && kind() != Kind::reminder;
}

void UnscheduledItem::setTimeOfDay(std::optional<TimeOfDayType> value)
{
    const std::optional<QString> raw = value ? std::optional(TimeOfDay::rawValue(*value)) : std::nullopt;
    std::visit(
        [&raw](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (isStepValue<T>)
                held.step->setTimeOfDay(raw);
            else if constexpr (hasEffort<T>)
                held->setTimeOfDayType(raw);
        },
        m_value);
}

void UnscheduledItem::setDuration(qint64 value, const QString& unit)
{
    std::visit(
        [value, &unit](const auto& held) {
            if constexpr (hasEffort<std::decay_t<decltype(held)>>) {
                holder(held)->setTargetDurationValue(value);
                holder(held)->setTargetDurationUnit(unit);
            }
        },
        m_value);
}

void UnscheduledItem::markChanged()
{
    std::visit(
        [](const auto& held) {
            owner(held)->setUpdatedAt(Clock::now());
            owner(held)->setPending(true);
        },
        m_value);
}
