#pragma once

#include "Veyrune/App/ItemSection.h"
#include "Veyrune/MenuBar/State/CurrentEntity.h"
#include "Veyrune/MenuBar/State/MenuBarRows.h"
#include "Veyrune/MenuBar/State/ProductiveState.h"
#include "Veyrune/MenuBar/State/TrayCompletion.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QObject>

#include <optional>

class ModelContext;
class AppNotices;
class StoreWrite;
class TimerControl;

// What the tray's dropdown shows and does: the item whose block covers now
// (read against the clock at each look, from the rows read after the last
// change), its timer, completing it or logging its units (TrayCompletion),
// and "Make Me Productive" with its no-fit choices (ProductiveState). Every
// failure comes back for the dropdown to say.
class MenuBarState : public QObject
{
    Q_OBJECT

public:
    // Completions and moves are saved by `writer`: in the program, one that
    // syncs them at once, so the user's other devices see the finished item.
    MenuBarState(
        const StoreWrite& writer, TimerControl& timers, AppNotices& notifications, QObject* parent = nullptr);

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

    Result<void> markComplete(const CurrentEntity& entity);
    // A typed count of the item's own unit (a whole number of 1 or more).
    Result<void> logCustomUnits(const CurrentEntity& entity, const QString& typed);

    // Brings the main window forward at one of the item's sections
    // ("overview", "notes", "files", "stats", "delete"); a step opens as its parent.
    void openEntityDetail(const CurrentEntity& entity, ItemSection section);

    ProductiveState& productive() { return m_productive; }

    // "goal", "task" … by the item or its parent.
    static QString entityNoun(const CurrentEntity& entity);
    // The Edit button's name, from the item's own type word: "Edit Goal", "Edit Goal_step".
    static QString editName(const CurrentEntity& entity);

Q_SIGNALS:
    // What the dropdown shows may have changed: read it again.
    void changed();
    void activationRequested();

private:
    Result<void> completed(const Result<void>& done);

    ModelContext& m_context;
    TimerControl& m_timers;
    AppNotices& m_notifications;
    MenuBarRows m_rows;
    TrayCompletion m_completion;
    ProductiveState m_productive;
    bool m_inlineConfirmation = false;
};
