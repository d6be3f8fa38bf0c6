#pragma once

#include "BoundedStepper.h"

#include <QObject>
#include <QString>
#include <QStringList>

class HabitDetailState;
class LocalHabit;

// The habit's three amounts as the screen edits them: its target (1 to 100
// of a unit per day, week or month), its gradual change plan (1 to 50 as a
// number or percent per period) and its time to complete (1 to 999 minutes
// or hours). Each is loaded from the habit when the screen comes into view
// (absent parts read as the defaults) and written whole by each press or
// choice; a press that does nothing writes nothing. Units and periods
// loaded from the habit that no menu offers are shown and kept as stored.
class HabitAmounts : public QObject
{
    Q_OBJECT

public:
    static constexpr BoundedStepper targetRange { 1, 100 };
    static constexpr BoundedStepper planRange { 1, 50 };
    static constexpr BoundedStepper durationRange { 1, 999 };

    static const QStringList& targetUnits();
    static const QStringList& periods();
    static const QStringList& planUnits();
    static const QStringList& durationUnits();

    explicit HabitAmounts(HabitDetailState& state, QObject* parent = nullptr);

    void load();

    qint64 targetValue() const { return m_targetValue; }
    const QString& targetUnit() const { return m_targetUnit; }
    const QString& targetPer() const { return m_targetPer; }
    const QString& customUnit() const { return m_customUnit; }
    void stepTarget(int direction);
    void setTargetUnit(const QString& unit);
    void setTargetPer(const QString& per);
    // Every keystroke of the custom word is written.
    void setCustomUnit(const QString& word);
    // "3 times per week", "1 time per day", "5 pages per week".
    QString targetCaption() const;

    bool planEnabled() const;
    // Writes the switch alone; the plan's amounts wait for the first press or choice.
    void setPlanEnabled(bool enabled);
    qint64 planValue() const { return m_planValue; }
    const QString& planUnit() const { return m_planUnit; }
    const QString& planPer() const { return m_planPer; }
    void stepPlan(int direction);
    void setPlanUnit(const QString& unit);
    void setPlanPer(const QString& per);
    // "Increase by 1 per week", "Decrease by 5% per month".
    QString planSummary() const;
    // "Decrease" for a habit to reduce, else "Increase".
    QString planDirection() const;

    qint64 durationValue() const { return m_durationValue; }
    const QString& durationUnit() const { return m_durationUnit; }
    void stepDuration(int direction);
    void setDurationUnit(const QString& unit);
    // "1 minute", "15 minutes", "1 hour", "2 hours".
    QString durationText() const;

Q_SIGNALS:
    void changed();

private:
    template <typename Read>
    void watchHabit(Read read, void (HabitAmounts::*reload)(const LocalHabit&));
    void loadTarget(const LocalHabit& habit);
    void loadPlan(const LocalHabit& habit);
    void loadDuration(const LocalHabit& habit);
    void saveTarget();
    void savePlan();
    void saveDuration();

    HabitDetailState& m_state;
    qint64 m_targetValue = 1;
    QString m_targetUnit = QStringLiteral("times");
    QString m_targetPer = QStringLiteral("day");
    QString m_customUnit;
    qint64 m_planValue = 1;
    QString m_planUnit = QStringLiteral("number");
    QString m_planPer = QStringLiteral("week");
    qint64 m_durationValue = 15;
    QString m_durationUnit = QStringLiteral("minutes");
};
