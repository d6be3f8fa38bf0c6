#pragma once

#include "Veyrune/MenuBar/State/CurrentEntity.h"
#include "Veyrune/MenuBar/State/ProductiveCandidates.h"
#include "Veyrune/MenuBar/State/TimeBlockRow.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QObject>

#include <functional>
#include <optional>

class ModelContext;
class PersistentModel;
class NotificationCenter;
class TimerControl;

// What the tray's dropdown shows and does: the item whose block covers now
// (read against the clock at each look, from rows read at the first look
// after a save, so a start and the saves meanwhile read nothing), its
// timer, completing it or logging its units, and "Make Me Productive" with
// its no-fit choices. Completions are recorded here, not left to a screen
// that may not be open: a timed goal or task gets a session of one unit, a
// custom unit's count becomes sessions, a step is ticked, an untimed goal or
// task is done. Every failure comes back for the dropdown to say.
class MenuBarState : public QObject
{
    Q_OBJECT

public:
    MenuBarState(ModelContext& context, TimerControl& timers, NotificationCenter& notifications,
        QObject* parent = nullptr);

    // The store is read again at the next look; saves that touch the shown models say so themselves.
    void reload();

    std::optional<CurrentEntity> currentEntity() const;
    bool isTimerRunningFor(const CurrentEntity& entity) const;
    // The running timer's work time: "62:05".
    QString formattedWorkTime() const;
    // Starts the item's (or the step's parent's) timer, or stops it when it
    // runs for this item and asks whether the item is done.
    void toggleTimer(const CurrentEntity& entity);
    bool showingInlineConfirmation() const { return m_inlineConfirmation; }
    void cancelInlineConfirmation();

    // The item's running block ends now, its later blocks go, and the item is
    // completed as its kind is.
    Result<void> markComplete(const CurrentEntity& entity);
    // A typed count of the item's own unit (a whole number of 1 or more).
    Result<void> logCustomUnits(const CurrentEntity& entity, const QString& typed);

    // Brings the main window forward at one of the item's sections
    // ("overview", "notes", "files", "stats", "delete"); a step opens as its parent.
    void openEntityDetail(const CurrentEntity& entity, const QString& section);

    struct Productive
    {
        enum class Outcome { moved, noFit, nothingPlanned, failed };
        Outcome outcome = Outcome::nothingPlanned;
        QString title;
        QString error;
    };
    Productive makeMeProductive();
    // The choices of the no-fit question, a snapshot of when it was asked.
    const QList<ProductiveCandidate>& noFitOptions() const { return m_noFitOptions; }
    qint64 noFitAvailableMinutes() const { return m_noFitMinutes; }
    Result<void> moveNextAnyway();
    Result<void> moveHighestPriority();
    void cancelNoFit() { m_noFitOptions.clear(); }

    // A goal's "trophy" …, a step by its parent's kind.
    static QString entityIcon(const CurrentEntity& entity);
    // "goal", "task" … by the item or its parent.
    static QString entityNoun(const CurrentEntity& entity);
    // The Edit button's name, from the item's own type word: "Edit Goal", "Edit Goal_step".
    static QString editName(const CurrentEntity& entity);

Q_SIGNALS:
    // What the dropdown shows may have changed: read it again.
    void changed();
    void activationRequested();

private:
    // The item's blocks end now and the completion is stored with them, in
    // one save: a completion that fails leaves the blocks as they were.
    Result<void> endBlocksAndComplete(
        const CurrentEntity& entity, const QDateTime& now, const std::function<Result<void>()>& completion);
    Result<void> complete(const CurrentEntity& entity, const QDateTime& now);
    Result<PersistentModel*> goalOrTask(const CurrentEntity& entity) const;
    Result<void> recordUnits(const CurrentEntity& entity, qint64 count, const QDateTime& now);
    Result<void> move(const ProductiveCandidate& option);
    std::optional<TimeBlockRow> nextBlockOf(const QUuid& id, const QDateTime& now) const;
    std::optional<QDateTime> nextStartOf(const ProductiveCandidate& option, const QDateTime& now) const;

    ModelContext& m_context;
    TimerControl& m_timers;
    NotificationCenter& m_notifications;
    // What the dropdown looks up, as read from the store.
    struct Rows
    {
        QList<TimeBlockRow> blocks;
        MenuBarIndex index;
        QList<std::optional<QDateTime>> eventStarts;
        QList<std::optional<QDateTime>> appointmentStarts;
    };
    const Rows& lookups() const;

    mutable std::optional<Rows> m_rows;
    bool m_inlineConfirmation = false;
    QList<ProductiveCandidate> m_noFitOptions;
    qint64 m_noFitMinutes = 0;
};
