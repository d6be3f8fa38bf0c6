#pragma once

#include <QDateTime>
#include <QObject>

#include <optional>

class DetailState;

// An item's due moment (its target date) as the date-and-time chip edits it:
// Today and Tomorrow set midnight of that day, the calendar moves the day and
// keeps the clock time, the time field moves the hour and minute and keeps the
// day and the seconds. Each change is stamped and saved at once and leaves the sync to the
// next one that runs; the popover stays open.
class DateTimeDraft : public QObject
{
    Q_OBJECT

public:
    explicit DateTimeDraft(DetailState& state, QObject* parent = nullptr);

    std::optional<QDateTime> value();

    void setToday();
    void setTomorrow();
    void pickDay(const QDate& day);
    void pickTime(const QTime& time);

Q_SIGNALS:
    void changed();

private:
    void store(const QDateTime& value);

    DetailState& m_state;
};
