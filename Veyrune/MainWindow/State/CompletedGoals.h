#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUuid>

class MainWindowQueries;

// Which done goals the main window's lists leave out: those done when the
// window opened, and those that turn done, a few seconds after, so the user
// sees it happen; a done goal set back is listed at once. It follows the
// goals' saves by a status pass that runs before anything reads what it
// keeps, or at the next turn of the event loop, never inside the save.
class CompletedGoals : public QObject
{
    Q_OBJECT

public:
    static constexpr int HideAfterMs = 3000;
    // Most done goals shown at once: more turned done together are hidden at once.
    static constexpr int MostShownDone = 1000;

    explicit CompletedGoals(MainWindowQueries& queries, QObject* parent = nullptr);

    // Every goal's status as read now: what the lists hide from here on.
    void seed();
    // The window came on screen: seeded again if goals changed since the last seed.
    void appeared();
    // A save changed goals.
    void goalsChanged();
    // A done goal restored from the bin is listed again at once.
    void restored(const QUuid& goalId);

    const QSet<QUuid>& hidden();
    // The listed goals done and not hidden (for a few seconds, or restored from the bin): few,
    // so that a list read from the store names these and leaves out the other done goals by
    // their status.
    const QSet<QUuid>& shownDone();
    // The listed goals that were done at the last pass.
    const QSet<QUuid>& lastDone();

Q_SIGNALS:
    // The goals the lists hide changed.
    void hiddenChanged();
    // A status pass ran over the goals' saves.
    void passed();

private:
    void settle();
    void pass();

    MainWindowQueries& m_queries;
    QSet<QUuid> m_hidden;
    QSet<QUuid> m_shownDone;
    QSet<QUuid> m_lastDone;
    bool m_stale = false;
    bool m_changedSinceSeed = false;
    // Runs the status pass on the next turn without posting to the loop,
    // which would write its wake-up eventfd inside every goal save.
    QTimer m_pass;
};
