#include "TargetDurationDraft.h"

#include "DetailState.h"

#include "Veyrune/Platform/Foundation/WholeNumber.h"

TargetDurationDraft::TargetDurationDraft(DetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_stepperWrite(StepperDelay)
{ }

void TargetDurationDraft::load()
{
    DetailItem* item = m_state.item();
    if (!item)
        return;
    const TargetDuration::Stored stored = item->targetDuration();
    m_target = TargetDuration::loaded(stored, m_target);
    m_on = stored.isSet();
    m_valueText = QString::number(m_target.value);
    Q_EMIT changed();
}

void TargetDurationDraft::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    m_stepperWrite.cancel();
    m_valueText = QString::number(m_target.value);
    if (on) {
        write();
    } else {
        m_state.edit([](DetailItem& item) { item.setTargetDuration({}); });
        if (written)
            written(std::nullopt);
    }
    Q_EMIT changed();
}

void TargetDurationDraft::typeValue(const QString& text)
{
    m_valueText = numbersOnly(text);
    Q_EMIT changed();
}

bool TargetDurationDraft::commitValueText()
{
    const auto value = parseWholeNumber(m_valueText);
    const bool taken = value && *value >= MinValue && *value <= MaxValue;
    if (taken) {
        m_target.value = *value;
        write();
    }
    m_valueText = QString::number(m_target.value);
    Q_EMIT changed();
    return taken;
}

void TargetDurationDraft::increment()
{
    if (m_target.value < MaxValue)
        step(1);
}

void TargetDurationDraft::decrement()
{
    if (m_target.value >= MinValue + 1)
        step(-1);
}

void TargetDurationDraft::step(qint64 by)
{
    m_target.value += by;
    m_valueText = QString::number(m_target.value);
    m_stepperWrite.schedule([this] { write(); });
    Q_EMIT changed();
}

void TargetDurationDraft::selectUnit(DurationUnit unit)
{
    m_target.unit = unit;
    write();
    Q_EMIT changed();
}

void TargetDurationDraft::selectPer(DurationPer per)
{
    m_target.per = per;
    write();
    Q_EMIT changed();
}

void TargetDurationDraft::setCustomUnit(const QString& name)
{
    if (name == m_target.customUnit)
        return;
    m_target.customUnit = name;
    write();
    Q_EMIT changed();
}

void TargetDurationDraft::write()
{
    if (!m_on)
        return;
    const TargetDuration target = m_target;
    m_state.edit([&target](DetailItem& item) { item.setTargetDuration(target.stored()); });
    if (written)
        written(target);
}
