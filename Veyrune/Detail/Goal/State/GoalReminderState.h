#pragma once

#include "Veyrune/Models/NotificationTiming.h"

#include <QObject>
#include <QUuid>

#include <optional>

class DetailState;
class LocalGoal;
class LocalGoalNotification;

// The signed-in user's reminder of a goal: one row per goal and user,
// fetched or made once when the section is first shown (and saved), never
// while drawing. The picker switches it on and off, picks the timing (or a
// custom lead time) and the alarm; each change stamps the row and works out
// its fire date again, rescheduling the notification when it moved. The
// goal's own date changes call refresh() the same way.
class GoalReminderState : public QObject
{
    Q_OBJECT

public:
    explicit GoalReminderState(DetailState& state, QObject* parent = nullptr);

    // The row the picker edits: the user's enabled one, else the user's
    // first; made once when there is none. None while signed out.
    LocalGoalNotification* row();
    LocalGoalNotification* ensureRow();

    void setEnabled(bool enabled);
    void setTiming(NotificationTiming timing);
    void setAlarm(bool alarm);
    void setCustomLead(qint64 weeks, qint64 days, qint64 hours, qint64 minutes);
    // The line under the picker; none while the reminder is off.
    std::optional<QString> statusText();

    // Works the enabled reminder's fire date out again from the goal's dates;
    // stamps the row and reschedules only when the date moved. No save.
    void refresh();

    static QString timingLabel(NotificationTiming timing);

Q_SIGNALS:
    void changed();

private:
    LocalGoalNotification* find(bool enabledOnly);
    template <typename Change>
    void editRow(Change change);

    DetailState& m_state;
};
