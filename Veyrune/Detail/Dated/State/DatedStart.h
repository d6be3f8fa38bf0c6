#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

class DatedDetailState;

// The start of an event or appointment as its screen moves it.
//
// The start card's picks go through the one start rule of dated items: the
// first start given is kept as the original, a move away from it counts as
// rescheduled; no pick moves the end. An appointment whose original is set
// is locked: its card offers rescheduling instead, through the Reschedule
// sheet. Confirming there (a new start and a reason that is not blank):
// - a move of a committed start to another minute than the current one goes
//   to the server first, which moves it, its end with it, and tells the
//   attendees; only then does the item here follow. A failure keeps the
//   sheet, its reason and the old start, and says why;
// - a locked appointment without a start gets its first start here;
// - the same minute as the current start changes nothing.
// The move is measured from the current start, not the first one: the
// attendees hear of every move and only of a move, so a move back to the
// first start is told too, and confirming the start they know tells nothing.
class DatedStart : public QObject
{
    Q_OBJECT

public:
    explicit DatedStart(DatedDetailState& state, QObject* parent = nullptr);

    // The start card offers rescheduling instead of its pickers.
    bool locked();

    void setToday();
    void setTomorrow();
    // The day picked in the calendar, at the time of day the popover shows.
    void pick(const QDate& day);
    // The time field: the day kept, the clock time chosen.
    void pickTime(const QDateTime& moment);
    void clear();

    // The Reschedule sheet opens on the current start; a reason typed
    // before stays.
    void openSheet();
    std::optional<QDateTime> currentStart();
    std::optional<QDateTime> newStart() const { return m_newStart; }
    void setNewStart(const QDateTime& start);
    QString reason() const { return m_reason; }
    void setReason(const QString& reason);
    bool reasonMissing() const { return m_reason.trimmed().isEmpty(); }
    bool isRescheduling() const { return m_rescheduling; }
    bool canConfirm() const { return !m_rescheduling && !reasonMissing() && m_newStart.has_value(); }
    std::optional<QString> error() const { return m_error; }
    // Those the reschedule tells.
    int attendeeCount();

    // True when the sheet may close: the start has moved (or had no need to).
    QCoro::Task<bool> confirm();

Q_SIGNALS:
    void changed();
    // The Reschedule sheet is asked for (the locked card's button).
    void sheetRequested();
    // The start moved through the sheet; `notice` says what went wrong with
    // the attendees' e-mail, if anything.
    void rescheduled(QString notice);

private:
    void set(const std::optional<QDateTime>& start);
    void finish(const QString& notice);

    DatedDetailState& m_state;
    std::optional<QDateTime> m_newStart;
    QString m_reason;
    bool m_rescheduling = false;
    std::optional<QString> m_error;
};
