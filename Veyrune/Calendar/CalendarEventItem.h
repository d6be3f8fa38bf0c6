#pragma once

#include "CalendarKind.h"

#include <QColor>
#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include <optional>
#include <variant>

// Anything that stands on the calendar, as an immutable value: the calendar's
// views, the auto-scheduler and the habit placement only ever see these, never
// the models behind them. An item carries the ids of the models it stands for;
// whoever needs a model looks it up by id. Equality and hashing look at `id`
// alone.
class CalendarEventItem
{
public:
    enum class Case {
        goal,
        task,
        event,
        appointment,
        reminder,
        habit,
        odyssey,
        goalStep,
        taskStep,
        eventStep,
        appointmentStep,
        sleepBlock,
        unavailableBlock,
        holiday
    };

    // Goal, task, event, appointment, reminder and odyssey.
    struct Kind
    {
        QUuid id;
        QString title;
        QDateTime startDate;
        std::optional<QDateTime> endDate;
        QColor color;
        std::optional<QUuid> categoryId;
        QList<QUuid> tagIds;
        bool isRecurring = false;
        bool isAutoScheduled = false;
        // The record's `localId`.
        QUuid original;
    };

    struct Habit
    {
        QUuid id;
        QString title;
        QDateTime startDate;
        std::optional<QDateTime> endDate;
        QColor color;
        std::optional<QUuid> categoryId;
        QList<QUuid> tagIds;
        std::optional<QString> targetLabel;
        bool isAutoScheduled = false;
        QUuid originalHabit;
    };

    // A step of a goal, task, event or appointment.
    struct Step
    {
        QUuid id;
        QString title;
        QDateTime startDate;
        std::optional<QDateTime> endDate;
        QColor color;
        std::optional<QUuid> categoryId;
        QList<QUuid> tagIds;
        bool isAutoScheduled = false;
        QUuid originalParent;
        QUuid originalStep;
    };

    // Sleep and unavailable periods.
    struct Period
    {
        QUuid id;
        QString title;
        QDateTime startDate;
        std::optional<QDateTime> endDate;
        QColor color;
    };

    struct Holiday
    {
        QUuid id;
        QString name;
        QDateTime date;
        QString country;
        QStringList type;
    };

    // Where an item shown in one piece per day comes from: the whole item's span.
    struct Span
    {
        QDateTime start;
        QDateTime end;

        friend bool operator==(const Span&, const Span&) = default;
    };

    static CalendarEventItem goal(Kind payload) { return { Case::goal, std::move(payload) }; }
    static CalendarEventItem task(Kind payload) { return { Case::task, std::move(payload) }; }
    static CalendarEventItem event(Kind payload) { return { Case::event, std::move(payload) }; }
    static CalendarEventItem appointment(Kind payload) { return { Case::appointment, std::move(payload) }; }
    static CalendarEventItem reminder(Kind payload) { return { Case::reminder, std::move(payload) }; }
    static CalendarEventItem odyssey(Kind payload) { return { Case::odyssey, std::move(payload) }; }
    static CalendarEventItem habit(Habit payload) { return { Case::habit, std::move(payload) }; }
    static CalendarEventItem goalStep(Step payload) { return { Case::goalStep, std::move(payload) }; }
    static CalendarEventItem taskStep(Step payload) { return { Case::taskStep, std::move(payload) }; }
    static CalendarEventItem eventStep(Step payload) { return { Case::eventStep, std::move(payload) }; }
    static CalendarEventItem appointmentStep(Step payload)
    {
        return { Case::appointmentStep, std::move(payload) };
    }
    static CalendarEventItem sleepBlock(Period payload) { return { Case::sleepBlock, std::move(payload) }; }
    static CalendarEventItem unavailableBlock(Period payload)
    {
        return { Case::unavailableBlock, std::move(payload) };
    }
    static CalendarEventItem holiday(Holiday payload) { return { Case::holiday, std::move(payload) }; }
    // One of the six kind cases, chosen at run time (the builders make all of them alike).
    static CalendarEventItem ofKind(Case kindCase, Kind payload) { return { kindCase, std::move(payload) }; }
    static CalendarEventItem ofStep(Case stepCase, Step payload) { return { stepCase, std::move(payload) }; }

    Case itemCase() const { return m_case; }
    QUuid id() const;
    // A holiday's name.
    QString title() const;
    // A holiday's date.
    QDateTime startDate() const;
    // Absent for items without an end, and for holidays.
    std::optional<QDateTime> endDate() const;
    // Holidays are purple.
    QColor color() const;
    std::optional<QUuid> categoryId() const;
    QList<QUuid> tagIds() const;
    bool isRecurring() const;
    bool isAutoScheduled() const;
    // The record the item stands for: a step's parent, and the item itself for
    // sleep, unavailable and holiday items.
    QUuid originalId() const;
    // A step item's own step.
    std::optional<QUuid> originalStepId() const;
    std::optional<QString> targetLabel() const;
    bool isStep() const;
    // Goal, task, event, appointment, reminder, habit or odyssey.
    bool isKind() const;
    bool isPeriod() const { return m_case == Case::sleepBlock || m_case == Case::unavailableBlock; }

    // The kind of item it stands for, a step's as its item's kind; none for
    // sleep, unavailable periods and holidays. Its words and symbol are its
    // family's.
    std::optional<CalendarKind> itemKind() const;
    // "Goal" … "Appointment Step", "Sleep", "Unavailable", "Holiday".
    QString typeLabel() const;
    // The symbol's name: its kind's ("trophy" …, the program's own mark for
    // an odyssey), a step's item's, and the calendar's own for the rest.
    QString iconName() const;
    // A habit's target after its title, a step's title behind an arrow.
    QString displayTitle() const;
    // Starts at midnight (seconds do not count); sleep and unavailable never, holidays always.
    bool isAllDay(const QTimeZone& zone = QTimeZone::systemTimeZone()) const;
    // The same, for a start already read in the calendar's zone.
    bool isAllDayAt(const QDateTime& localStart) const;
    // "9:00 AM - 10:30 AM" or "09:00 - 10:30"; none for all-day items.
    std::optional<QString> timeRangeText(
        bool use24HourFormat, const QTimeZone& zone = QTimeZone::systemTimeZone()) const;
    // The same item over other dates; a holiday takes only the start.
    CalendarEventItem withDates(const QDateTime& start, const QDateTime& end) const;
    // The same item under another title (a holiday's name).
    CalendarEventItem withTitle(QString title) &&;

    // The time block the item shows, when it stands for one block of a series.
    std::optional<QUuid> timeBlockId() const { return m_timeBlockId; }
    CalendarEventItem withTimeBlock(const QUuid& blockId) const&;
    // The same, taking this item's content rather than copying it.
    CalendarEventItem withTimeBlock(const QUuid& blockId) &&;
    // For a daily piece of a longer item: the whole item's span; else the item's own dates.
    std::optional<Span> wholeSpan() const { return m_wholeSpan; }

    friend bool operator==(const CalendarEventItem& a, const CalendarEventItem& b)
    {
        return a.id() == b.id();
    }

private:
    using Payload = std::variant<Kind, Habit, Step, Period, Holiday>;

    // The payload is made in place: a move of an item's texts and dates is
    // not free, and a week's rebuild makes thousands of items.
    template <typename P>
    CalendarEventItem(Case itemCase, P&& payload)
        : m_case(itemCase)
        , m_payload(std::in_place_type<std::remove_cvref_t<P>>, std::forward<P>(payload))
    { }

    Case m_case;
    Payload m_payload;
    std::optional<QUuid> m_timeBlockId;
    std::optional<Span> m_wholeSpan;
};

inline size_t qHash(const CalendarEventItem& item, size_t seed = 0)
{
    return qHash(item.id(), seed);
}

// The clock text of one instant: "9:05 AM" or "09:05" by the 24-hour setting.
QString formatTime(
    const QDateTime& time, bool use24HourFormat, const QTimeZone& zone = QTimeZone::systemTimeZone());
