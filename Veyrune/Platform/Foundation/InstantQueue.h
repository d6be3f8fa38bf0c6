#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>
#include <optional>
#include <utility>

// Keys that wait for their instants on the program's clock, all on one
// timer set for the wait that ends first: thousands of waiting reminders
// cost one timer, not one each (Qt keeps its timers in a list that every
// start and stop walks). A wait is worked out from the program's clock and
// counted on the steady one, at most `longestWaitMs` at a time; when it
// ends the instant is looked at again, so a clock set back only starts
// another wait; a test that sets the clock has them worked out anew at once.
class InstantQueue : public QObject
{
    Q_OBJECT

public:
    explicit InstantQueue(qint64 longestWaitMs, QObject* parent = nullptr);

    // Waits for `at`, in place of any earlier wait of the key; no instant is now.
    void add(const QString& key, const std::optional<QDateTime>& at);
    void remove(const QString& key);
    bool contains(const QString& key) const { return m_waits.contains(key); }
    bool isEmpty() const { return m_waits.isEmpty(); }
    // After the wall clock jumped: every wait is worked out again.
    void placeAgain();

Q_SIGNALS:
    // The key's instant came; it no longer waits. Keys due together come
    // in the order they were added, from the event loop.
    void due(const QString& key);

private:
    // When the wait ends on the steady clock, and the order the waits began in.
    using Slot = std::pair<qint64, quint64>;
    struct Wait
    {
        std::optional<QDateTime> at;
        Slot slot;
    };

    void place(const QString& key, Wait& wait);
    void armNext();
    void fireEnded();

    const qint64 m_longestWaitMs;
    QHash<QString, Wait> m_waits;
    std::map<Slot, QString> m_order;
    quint64 m_placed = 0;
    std::optional<Slot> m_armedFor;
    QTimer m_timer;
};
