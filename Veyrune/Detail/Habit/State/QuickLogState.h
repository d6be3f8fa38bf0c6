#pragma once

#include "BoundedStepper.h"

#include "Veyrune/Notes/State/QuickLogNote.h"

#include <QList>
#include <QObject>
#include <QString>

class HabitDetailState;

// Today's entry of a habit in one step: an outcome, a mood from 1 to 5, a
// value from 1 to 100 and an optional note. The inputs live only on the
// screen; "Log It" writes them and starts over (Did It, mood 3, value 1, no
// note).
//
// One log per habit, user and day: the signed-in user's own log of today is
// rewritten (a partner's log of the same day is never touched) or a new one
// made. Did It completes it, Slip marks it slipped, Skipped sets neither. A
// note typed with it becomes one more quick-log note of the habit; every
// slip counts once more in the habit's slips. The counters are recounted,
// and everything is saved and synced. Signed out, nothing is written and
// the inputs stay.
class QuickLogState : public QObject
{
    Q_OBJECT

public:
    using Action = QuickLogNote::Action;
    static constexpr BoundedStepper valueRange { 1, 100 };

    explicit QuickLogState(HabitDetailState& state, QObject* parent = nullptr);

    // Slip only for a habit to reduce.
    QList<Action> offeredActions() const;

    Action action() const { return m_action; }
    qint64 mood() const { return m_mood; }
    qint64 value() const { return m_value; }
    const QString& notes() const { return m_notes; }

    void setAction(Action action);
    // Moods outside 1 to 5 are not taken.
    void setMood(qint64 mood);
    void stepValue(int direction);
    void setNotes(const QString& notes);

    // False when nothing was written (signed out, the habit gone).
    bool logIt();

Q_SIGNALS:
    void changed();

private:
    void reset();

    HabitDetailState& m_state;
    Action m_action = Action::DidIt;
    qint64 m_mood = 3;
    qint64 m_value = 1;
    QString m_notes;
};
