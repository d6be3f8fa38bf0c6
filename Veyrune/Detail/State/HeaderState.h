#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

class DetailState;

// The header card: how many of the item's steps are done, the time worked
// on it (where the kind tracks time in hours or minutes) and its due date.
// It only reads; it announces a change whenever the store, the timer or the
// cloud totals moved.
class HeaderState : public QObject
{
    Q_OBJECT

public:
    struct TimeWorked
    {
        qint64 today = 0;
        qint64 total = 0;
    };

    explicit HeaderState(DetailState& state, QObject* parent = nullptr);

    // The kind's time worked; none hides the block.
    std::function<std::optional<TimeWorked>()> timeWorkedSource;

    int stepsDone() const;
    int stepsTotal() const;
    std::optional<TimeWorked> timeWorked() const;
    std::optional<QDateTime> dueDate() const;

    // "45s", "5m", "2h", "1h 5m".
    static QString durationText(qint64 seconds);

public Q_SLOTS:
    void refresh() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    DetailState& m_state;
};
