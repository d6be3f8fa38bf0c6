#pragma once

#include <QObject>
#include <QTimer>

class ModelContext;

// Keeps every habit's counters counted for the day it is: once the window is
// made (a day may have passed while the program was closed) and again at
// each local midnight, when a streak that missed yesterday ends, so the
// sidebar's row, the calendar and the habit's screens all show the count
// the logs give today.
class HabitDayCounters : public QObject
{
    Q_OBJECT

public:
    explicit HabitDayCounters(ModelContext& store, QObject* parent = nullptr);

    // Recounts now; saves when a counter changed.
    void recount();

private:
    void scheduleMidnight();

    ModelContext& m_store;
    QTimer m_midnight;
};
