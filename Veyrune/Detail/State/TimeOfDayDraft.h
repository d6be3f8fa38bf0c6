#pragma once

#include "Veyrune/Models/TimeOfDayType.h"

#include <QDateTime>
#include <QObject>

#include <functional>

class DetailState;

// The time-of-day popover's choice and how it reaches the item.
//
// The choice is loaded from the item when the screen comes into view and
// again whenever the item's time of day changes while the popover is closed
// (an unknown stored text loads as morning), and each time the popover opens
// or closes, so a change from elsewhere wins over a choice left unapplied;
// loading writes nothing. Picking
// a preset stores it (when it differs from what the item holds) and closes
// the popover; picking Custom stores it with the custom times as they stand
// and keeps the popover open; Apply stores the choice with the times as
// edited. Storing moves a start date to the new start hour, the target date
// after it, stamps, saves and syncs; Clear empties the three fields.
class TimeOfDayDraft : public QObject
{
    Q_OBJECT

public:
    explicit TimeOfDayDraft(DetailState& state, QObject* parent = nullptr);

    // Runs after the time of day changed on this screen, before the save.
    std::function<void()> timesMoved;
    // Where the time of day is a preference alone (a participant's own
    // settings, a habit, whose start is the day the user picked), the start
    // and target dates stay where they are.
    void keepDates() { m_movesDates = false; }

    TimeOfDayType selected() const { return m_selected; }
    QDateTime customStart() const { return m_customStart; }
    QDateTime customEnd() const { return m_customEnd; }
    bool isOpen() const { return m_open; }

    void load();
    void setOpen(bool open);
    void choosePreset(TimeOfDayType type);
    void chooseCustom();
    void setCustomStart(const QDateTime& time);
    void setCustomEnd(const QDateTime& time);
    void apply();
    void clear();

    // What the section's button reads: the stored choice's label, or
    // "Select time" for none or an unknown text.
    QString buttonLabel() const;
    // The line under it: the stored choice's window, empty without one; a
    // custom window in 24-hour form when "profile.use24HourFormat" is on.
    QString description() const;

Q_SIGNALS:
    void changed();

private:
    // False when the item is gone.
    bool readStored();
    void store();

    DetailState& m_state;
    TimeOfDayType m_selected = TimeOfDayType::morning;
    QDateTime m_customStart;
    QDateTime m_customEnd;
    bool m_open = false;
    bool m_movesDates = true;
};
