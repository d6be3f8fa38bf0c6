#include "HabitAmounts.h"

#include "HabitDetailState.h"

#include "Veyrune/Models/HabitPeriod.h"
#include "Veyrune/Models/LocalHabit.h"

#include <tuple>
#include <utility>

namespace {

// "time"/"times", "minute"/"minutes", "hour"/"hours"; another stored unit as it is.
QString unitWord(const QString& unit, const QString& custom, qint64 amount)
{
    if (unit == u"custom")
        return custom.isEmpty() ? QStringLiteral("units") : custom;
    if (amount == 1 && (unit == u"times" || unit == u"minutes" || unit == u"hours"))
        return unit.chopped(1);
    return unit;
}

} // namespace

const QStringList& HabitAmounts::targetUnits()
{
    static const QStringList units { QStringLiteral("times"), QStringLiteral("minutes"),
        QStringLiteral("hours"), QStringLiteral("custom") };
    return units;
}

const QStringList& HabitAmounts::periods()
{
    static const QStringList all { QStringLiteral("day"), QStringLiteral("week"), QStringLiteral("month") };
    return all;
}

const QStringList& HabitAmounts::planUnits()
{
    static const QStringList units { QStringLiteral("number"), QStringLiteral("percent") };
    return units;
}

const QStringList& HabitAmounts::durationUnits()
{
    static const QStringList units { QStringLiteral("minutes"), QStringLiteral("hours") };
    return units;
}

HabitAmounts::HabitAmounts(HabitDetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{
    // An amount changed elsewhere (pulled from another device) shows at once,
    // so the next press builds on it instead of writing the old one back.
    // The screen's own writes are what it shows already, and the custom word
    // it keeps while another unit is chosen is no longer stored.
    watchHabit(
        [](const LocalHabit& habit) {
            return std::tuple(
                habit.targetValue(), habit.targetUnit(), habit.targetPer(), habit.targetCustomUnit());
        },
        &HabitAmounts::loadTarget);
    watchHabit(
        [](const LocalHabit& habit) {
            return std::tuple(habit.incrementValue(), habit.incrementUnit(), habit.incrementPer());
        },
        &HabitAmounts::loadPlan);
    watchHabit(
        [](const LocalHabit& habit) { return std::tuple(habit.durationValue(), habit.durationUnit()); },
        &HabitAmounts::loadDuration);
}

template <typename Read>
void HabitAmounts::watchHabit(Read read, void (HabitAmounts::*reload)(const LocalHabit&))
{
    using Value = decltype(read(std::declval<const LocalHabit&>()));
    m_state.watch<Value>([this, read](DetailItem&) { return read(*m_state.habit()); },
        [this, reload](const Value&) {
            if (m_state.isOwnWrite())
                return;
            (this->*reload)(*m_state.habit());
            Q_EMIT changed();
        });
}

void HabitAmounts::load()
{
    const LocalHabit* habit = m_state.habit();
    if (!habit)
        return;
    loadTarget(*habit);
    loadPlan(*habit);
    loadDuration(*habit);
    Q_EMIT changed();
}

void HabitAmounts::loadTarget(const LocalHabit& habit)
{
    m_targetValue = HabitPeriod::targetOf(habit);
    m_targetUnit = habit.targetUnit().value_or(QStringLiteral("times"));
    m_targetPer = habit.targetPer().value_or(QStringLiteral("day"));
    m_customUnit = habit.targetCustomUnit().value_or(QString());
}

void HabitAmounts::loadPlan(const LocalHabit& habit)
{
    m_planValue = habit.incrementValue().value_or(1);
    m_planUnit = habit.incrementUnit().value_or(QStringLiteral("number"));
    m_planPer = habit.incrementPer().value_or(QStringLiteral("week"));
}

void HabitAmounts::loadDuration(const LocalHabit& habit)
{
    m_durationValue = habit.durationValue();
    m_durationUnit = habit.durationUnit();
}

void HabitAmounts::stepTarget(int direction)
{
    if (const auto next = targetRange.step(m_targetValue, direction)) {
        m_targetValue = *next;
        saveTarget();
    }
}

void HabitAmounts::setTargetUnit(const QString& unit)
{
    m_targetUnit = unit;
    saveTarget();
}

void HabitAmounts::setTargetPer(const QString& per)
{
    m_targetPer = per;
    saveTarget();
}

void HabitAmounts::setCustomUnit(const QString& word)
{
    m_customUnit = word;
    saveTarget();
}

QString HabitAmounts::targetCaption() const
{
    return QString::number(m_targetValue) + u' ' + unitWord(m_targetUnit, m_customUnit, m_targetValue)
        + QStringLiteral(" per ") + m_targetPer;
}

void HabitAmounts::saveTarget()
{
    m_state.editHabit([this](LocalHabit& habit) {
        habit.setTargetValue(m_targetValue);
        habit.setTargetUnit(m_targetUnit);
        habit.setTargetPer(m_targetPer);
        // The typed word stays on the screen while another unit is chosen.
        habit.setTargetCustomUnit(m_targetUnit == u"custom" ? std::optional(m_customUnit) : std::nullopt);
    });
    Q_EMIT changed();
}

bool HabitAmounts::planEnabled() const
{
    const LocalHabit* habit = m_state.habit();
    return habit && habit->incrementEnabled();
}

void HabitAmounts::setPlanEnabled(bool enabled)
{
    if (enabled == planEnabled())
        return;
    // Saved like every edit of the screen, which asks for an unforced sync:
    // the switch only goes out sooner than at the next edit's sync.
    m_state.editHabit([enabled](LocalHabit& habit) { habit.setIncrementEnabled(enabled); });
    Q_EMIT changed();
}

void HabitAmounts::stepPlan(int direction)
{
    if (const auto next = planRange.step(m_planValue, direction)) {
        m_planValue = *next;
        savePlan();
    }
}

void HabitAmounts::setPlanUnit(const QString& unit)
{
    m_planUnit = unit;
    savePlan();
}

void HabitAmounts::setPlanPer(const QString& per)
{
    m_planPer = per;
    savePlan();
}

QString HabitAmounts::planDirection() const
{
    const LocalHabit* habit = m_state.habit();
    return habit && habit->habitTypeRaw() == u"negative" ? QStringLiteral("Decrease")
                                                         : QStringLiteral("Increase");
}

QString HabitAmounts::planSummary() const
{
    return planDirection() + QStringLiteral(" by ") + QString::number(m_planValue)
        + (m_planUnit == u"percent" ? QStringLiteral("%") : QString()) + QStringLiteral(" per ") + m_planPer;
}

void HabitAmounts::savePlan()
{
    m_state.editHabit([this](LocalHabit& habit) {
        habit.setIncrementValue(m_planValue);
        habit.setIncrementUnit(m_planUnit);
        habit.setIncrementPer(m_planPer);
    });
    Q_EMIT changed();
}

void HabitAmounts::stepDuration(int direction)
{
    if (const auto next = durationRange.step(m_durationValue, direction)) {
        m_durationValue = *next;
        saveDuration();
    }
}

void HabitAmounts::setDurationUnit(const QString& unit)
{
    m_durationUnit = unit;
    saveDuration();
}

QString HabitAmounts::durationText() const
{
    const bool hours = m_durationUnit == u"hours";
    if (m_durationValue == 1)
        return hours ? QStringLiteral("1 hour") : QStringLiteral("1 minute");
    return QString::number(m_durationValue) + (hours ? QStringLiteral(" hours") : QStringLiteral(" minutes"));
}

void HabitAmounts::saveDuration()
{
    m_state.editHabit([this](LocalHabit& habit) {
        habit.setDurationValue(m_durationValue);
        habit.setDurationUnit(m_durationUnit);
    });
    Q_EMIT changed();
}
