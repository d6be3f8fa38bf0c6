#pragma once

#include "Debouncer.h"

#include "Veyrune/Models/TargetDuration.h"

#include <QObject>

#include <functional>
#include <optional>

class DetailState;

// The target-duration card: a switch, the amount with its stepper, the unit,
// the period and a custom unit's name.
//
// Loading from the item writes nothing: a stored unit that is no raw value
// shows the switch on and the default unit, a missing amount shows 15; the
// item keeps what it has until the user changes something. The stepper's
// clicks are written 2 s after the last one; the field (on Return, 1 to 480),
// the menus and the custom name are written at once. Each write stores the
// four fields, stamps, saves and syncs; `written` then runs with the target
// (none when the switch went off), for the kind's own follow-up.
class TargetDurationDraft : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MinValue = 1;
    static constexpr qint64 MaxValue = 480;
    static constexpr std::chrono::milliseconds StepperDelay { 2000 };

    explicit TargetDurationDraft(DetailState& state, QObject* parent = nullptr);

    std::function<void(const std::optional<TargetDuration>&)> written;

    bool isOn() const { return m_on; }
    const TargetDuration& target() const { return m_target; }
    QString valueText() const { return m_valueText; }
    Debouncer& pendingWrite() { return m_stepperWrite; }

    void load();
    // The user flips the switch.
    void setOn(bool on);
    // The field as typed: characters that are no numbers are dropped.
    void typeValue(const QString& text);
    // Return in the field: a whole number of 1 to 480 is written, anything
    // else puts the committed amount back. Answers whether it was taken.
    bool commitValueText();
    void increment();
    void decrement();
    void selectUnit(DurationUnit unit);
    void selectPer(DurationPer per);
    void setCustomUnit(const QString& name);

Q_SIGNALS:
    void changed();

private:
    void write();
    void step(qint64 by);

    DetailState& m_state;
    bool m_on = false;
    TargetDuration m_target;
    QString m_valueText = QString::number(TargetDuration::DefaultValue);
    Debouncer m_stepperWrite;
};
