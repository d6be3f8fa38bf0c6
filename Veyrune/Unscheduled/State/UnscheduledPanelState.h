#pragma once

#include "AutoScheduleRun.h"
#include "UnscheduleDrop.h"

#include "UnscheduledCollection.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Calendar/State/CalendarSources.h"

#include <QObject>

class ModelContext;
class QTimer;
class UserDefaults;

// The unscheduled items panel: its list, refreshed after every save that
// touches what it lists; the sort; Auto-Schedule All with its success line
// and one-step undo; and the edits a row or a drop makes. The list is built
// when first asked for (refresh, scheduleRefresh) and follows the saves from
// then on while it is on screen. Every edit writes the item at once, marks it (or a step's parent)
// pending and saves through the write path; the panel starts no sync. A
// failed save leaves the list as it was and its words are the panel's
// notice; the success line and Undo appear only after a run that placed
// something was saved.
class UnscheduledPanelState : public QObject
{
    Q_OBJECT

public:
    UnscheduledPanelState(ModelContext& context, UserDefaults& settings, QObject* parent = nullptr);

    const QList<UnscheduledItem>& items() const { return m_items; }
    UnscheduledSort sort() const { return m_sort; }
    void setSort(UnscheduledSort sort);

    bool isAutoScheduling() const { return m_autoScheduling; }
    bool showsSuccess() const { return m_showsSuccess; }
    qsizetype scheduledCount() const { return m_scheduledCount; }
    bool canUndo() const { return m_canUndo; }
    // "✓ Scheduled 3 items".
    QString successText() const;
    // What the panel says instead, until the next action: a save that failed,
    // or a run that placed nothing. Empty otherwise.
    const QString& noticeText() const { return m_notice; }
    // The default length in words: "45 minutes", "1 hour", "1.5 hours", "2 hours".
    QString defaultDurationText() const;
    qint64 defaultDurationMinutes() const;
    // "liquidGlassEnabled": rows and the button take the translucent glass look instead of their fills.
    bool usesGlass() const;

    // Starts a run unless auto-scheduling is switched off; it runs once the
    // panel has shown that it is busy.
    void autoScheduleAll();
    void undoAutoScheduling();
    // Whole hours are stored as hours, anything else as minutes.
    void updateDuration(const UnscheduledItem& item, qint64 minutes);
    void updateTimeOfDay(UnscheduledItem item, std::optional<TimeOfDayType> value);
    // A calendar payload dropped on the list; false when it named nothing the panel holds.
    bool drop(const QByteArray& payload);

    // Builds the list now, without waiting for the event loop.
    void refresh();
    // Builds it once control is back in the event loop; more asks meanwhile build it once.
    void scheduleRefresh();
    // Whether the panel is on screen. Out of sight, a save only marks the list as behind the
    // store (a hidden panel reads nothing, however often the store saves); back in sight, a list
    // never built or behind is built again.
    void setShown(bool shown);

Q_SIGNALS:
    void itemsChanged();
    // Busy, success line, notice or undo changed.
    void runStateChanged();

private:
    void finishRun();
    // Shows a failed write's words; true when the write did not fail.
    bool noted(const Written& written);

    ModelContext& m_context;
    StoreWrite m_writer;
    UserDefaults& m_settings;
    // The records the list was built from at its last refresh; the run places them.
    CalendarSources m_sources;
    QList<UnscheduledItem> m_items;
    UnscheduledSort m_sort = UnscheduledSort::type;
    bool m_autoScheduling = false;
    bool m_showsSuccess = false;
    qsizetype m_scheduledCount = 0;
    bool m_canUndo = false;
    QString m_notice;
    QList<AutoScheduleRun::Change> m_lastRun;
    QTimer* m_successTimer;
    bool m_refreshScheduled = false;
    bool m_listed = false;
    bool m_shown = false;
    // A save touched what the list holds while the panel was out of sight.
    bool m_behind = false;
};
