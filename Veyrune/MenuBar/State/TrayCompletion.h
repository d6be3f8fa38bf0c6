#pragma once

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QDateTime>

#include <functional>

class ModelContext;
class AppNotices;
class TimerControl;
struct CurrentEntity;

// The tray's completions, recorded here rather than left to a screen that
// may not be open: the item's running block ends now, its later blocks go,
// and the item is completed as its kind is, all in one write: a timed goal
// or task gets a session of one unit (or of the units typed), a step is
// ticked, an untimed goal or task is done; an event or appointment is told
// to a screen showing it once the blocks' end is stored, an odyssey only
// loses its block. A completion that fails leaves the blocks as they were
// and comes back in words for the dropdown to say.
class TrayCompletion
{
public:
    TrayCompletion(StoreWrite writer, TimerControl& timers, AppNotices& notifications);

    Result<void> markComplete(const CurrentEntity& entity);
    // `count` of the item's own unit (at least 1); a step is ticked instead.
    Result<void> logUnits(const CurrentEntity& entity, qint64 count);

private:
    // What a completion made in the store, and what it says once saved.
    using OnceSaved = std::function<void()>;

    Result<void> endBlocksAnd(const CurrentEntity& entity, const QDateTime& now,
        const std::function<Result<OnceSaved>()>& completion);
    Result<OnceSaved> complete(const CurrentEntity& entity, const QDateTime& now);
    Result<OnceSaved> stepDone(const CurrentEntity& entity, const QDateTime& now);
    Result<OnceSaved> recordUnits(const CurrentEntity& entity, qint64 count, const QDateTime& now);

    ModelContext& m_context;
    TimerControl& m_timers;
    AppNotices& m_notifications;
    StoreWrite m_writer;
};
