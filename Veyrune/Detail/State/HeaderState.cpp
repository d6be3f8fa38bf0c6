#include "HeaderState.h"

#include "DetailState.h"
#include "StepListState.h"

#include "Veyrune/Timers/State/DurationText.h"

HeaderState::HeaderState(DetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{
    connect(&m_state, &DetailState::storeChanged, this, &HeaderState::refresh);
    connect(&m_state, &DetailState::itemWritten, this, &HeaderState::refresh);
}

int HeaderState::stepsDone() const
{
    DetailItem* item = m_state.item();
    return item ? StepListState::progressOf(item->steps()).done : 0;
}

int HeaderState::stepsTotal() const
{
    DetailItem* item = m_state.item();
    return item ? StepListState::progressOf(item->steps()).total : 0;
}

std::optional<HeaderState::TimeWorked> HeaderState::timeWorked() const
{
    return timeWorkedSource ? timeWorkedSource() : std::nullopt;
}

std::optional<QDateTime> HeaderState::dueDate() const
{
    DetailItem* item = m_state.item();
    return item ? item->times().targetDate : std::nullopt;
}

QString HeaderState::durationText(qint64 seconds)
{
    return formatDuration(seconds);
}
