#pragma once

#include <QDateTime>
#include <QObject>

#include <optional>

// The date shown in a date popover (a start or target date, a step's due
// date, the next new step's date) while the user picks: seeded from the
// stored date when the popover opens, moved by the calendar and the quick
// picks, and read by the calendar first. The start, target and step editors
// all keep their pick in one of these.
class DateDraft : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    std::optional<QDateTime> value() const { return m_value; }
    void set(const std::optional<QDateTime>& value);

    bool isOpen() const { return m_open; }
    // Opening seeds the draft with `stored`; closing keeps it.
    void setOpen(bool open, const std::optional<QDateTime>& stored);

    // What the calendar highlights: the draft, else the stored date, else now.
    QDateTime pickerValue(const std::optional<QDateTime>& stored) const;

    // The quick picks: the start of today or of tomorrow in the local calendar.
    static QDateTime startOfToday();
    static QDateTime startOfTomorrow();
    // `day`'s date at the time of day `timeOf` has (the calendar keeps the
    // clock time of the value it shows).
    static QDateTime withTimeOf(const QDate& day, const QDateTime& timeOf);

Q_SIGNALS:
    void changed();

private:
    std::optional<QDateTime> m_value;
    bool m_open = false;
};
