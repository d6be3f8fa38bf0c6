#pragma once

#include "HabitAmounts.h"
#include "HabitChoices.h"
#include "QuickLogState.h"

#include "Veyrune/Detail/State/ItemDetailState.h"
#include "Veyrune/Models/HabitStreak.h"

#include <optional>

class LocalHabit;
class LocalHabitLog;

// The habit detail screen's state and rules, without widgets: the shared
// detail state over the habit's family, with what only habits have: the
// quick log, the progress figures, the status (with its pause) and type
// rows, the target, plan and time-to-complete amounts, and the history.
//
// Opening the screen recounts the counters from the logs as they stand and
// keeps them where they differ (after missed days, or logs from elsewhere),
// so that every screen showing them agrees with the progress card. A paused
// habit arms no reminder; resuming it arms it again.
class HabitDetailState : public ItemDetailState
{
    Q_OBJECT

public:
    // partners: the accountability section's server side; none: the habit's own (PartnerServiceOf).
    HabitDetailState(AppEnvironment& env, QUuid habitId, std::unique_ptr<PartnerService> partners = {},
        QObject* parent = nullptr);
    ~HabitDetailState() override;

    LocalHabit* habit();
    // An edit of the habit's own fields (with rows hanging off it): written,
    // stamped, saved and synced. False when the habit is gone or the save failed.
    bool editHabit(const std::function<void(LocalHabit&)>& change);
    // A tick: the logs and notes `change` writes carry it, and the habit's row
    // stays as it is (a tick sent with it would undo a target changed
    // elsewhere); only its counters follow the logs (HabitStreak::keep).
    bool editLogs(const std::function<void(LocalHabit&)>& change);

    QuickLogState& quickLog() { return m_quickLog; }
    HabitStatusChoice& habitStatus() { return m_statusChoice; }
    HabitTypeChoice& habitType() { return m_typeChoice; }
    HabitAmounts& amounts() { return m_amounts; }

    // Every log of the habit, by anyone, in the store's order.
    QList<LocalHabitLog*> logs();
    // The habit's counters as its logs give them on the day holding `now`;
    // none once the habit is gone. Counted once per store change.
    std::optional<HabitStreakCounts> streakCounts(const QDateTime& now);
    // An edit of the logs hands over the logs as it leaves them and their
    // counters on the day holding `now`: once its save goes through, the
    // cards read those instead of fetching and counting the same again.
    // Only within editHabit() or editLogs(); a rollback or an edit that saved nothing drops them.
    void handOver(const QList<LocalHabitLog*>& logs, const HabitStreakCounts& counts, const QDateTime& now);
    // Among `logs`, the user's own log of the day holding `day`, if any.
    static LocalHabitLog* ownLogOn(
        const QList<LocalHabitLog*>& logs, const QUuid& userId, const QDateTime& day);
    // The latest `count` logs, newest first; logs of one instant keep the store's order.
    QList<LocalHabitLog*> latestLogs(int count);
    // The history card's seven.
    QList<LocalHabitLog*> history() { return latestLogs(7); }

    // The tracking summary: the stored counters, the share of logs done, the
    // slips among the logs and the ten latest, over every participant's logs.
    struct Tracking
    {
        qint64 currentStreak = 0;
        qint64 longestStreak = 0;
        qint64 totalCompletions = 0;
        // Done logs over all logs, 0 to 100; 0 without logs.
        double successRate = 0;
        qint64 slips = 0;
        bool reduces = false;
        QList<LocalHabitLog*> recent;
    };
    Tracking tracking();
    // "66.7%", whatever the locale.
    static QString rateText(double rate);

    struct Progress
    {
        HabitStreakCounts counts;
        qint64 slips = 0;
        // What is left of the target in the running period, once a period where the habit keeps none.
        qint64 remaining = 0;
    };
    Progress progress();

    // The pause sheet's "Pause Habit": paused now, the reason (none when
    // empty, otherwise as typed) and the resume date, if any.
    void pause(const QString& reason, const std::optional<QDateTime>& until);
    // What a pause sheet closed without an answer held: its next opening
    // shows it again; "Pause Habit" and "Cancel" clear it.
    struct PauseDraft
    {
        QString reason;
        std::optional<QDateTime> until;
    };
    const PauseDraft& pauseDraft() const { return m_pauseDraft; }
    void keepPauseDraft(PauseDraft draft) { m_pauseDraft = std::move(draft); }
    void dropPauseDraft() { m_pauseDraft = {}; }
    // Active or archived again; a paused habit's pause fields are cleared.
    void resume(const QString& statusRaw);

    // "today", "in 2 years", "1 day overdue": how far `date` lies from `now`
    // in whole years, else months, else days.
    static QString relativeStartLabel(const QDateTime& date, const QDateTime& now);
    // The start date card's line and its colour name: for a paused or
    // archived habit how far off the start is (red once past), else the
    // long date it started on ("Started on …") or is to start on.
    std::pair<QString, QString> startCaption();

    // A habit's apps open with its timer, never from its screen's toolbar.
    bool showsOpenApps() override { return false; }

Q_SIGNALS:
    // Paused was picked: the screen shows the pause sheet.
    void pauseRequested();

private:
    void wireHabit();
    void recountOnOpening();

    QuickLogState m_quickLog;
    PauseDraft m_pauseDraft;
    HabitStatusChoice m_statusChoice;
    HabitTypeChoice m_typeChoice;
    HabitAmounts m_amounts;
    // Counters hold for the day they were counted on, under the target they were counted against.
    struct Counted
    {
        QDate day;
        std::optional<qint64> target;
        std::optional<QString> per;
        HabitStreakCounts counts;

        bool holdsFor(const QDate& on, const LocalHabit& habit) const;
    };
    struct Handed
    {
        QList<LocalHabitLog*> logs;
        Counted counted;
    };

    // The habit's logs as last fetched; none after the store changed.
    std::optional<QList<LocalHabitLog*>> m_logs;
    // Their counters as last counted; none after the store changed.
    std::optional<Counted> m_counted;
    std::optional<Handed> m_handed;
};
