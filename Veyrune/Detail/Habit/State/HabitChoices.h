#pragma once

#include "Veyrune/Detail/State/PillChoice.h"

#include <functional>

class HabitDetailState;

// The habit's status row: Active (green), Paused (red), Archived (gray). A
// stored text other than the three raw values reads as active. Picking the
// selected option does nothing; picking Paused writes nothing but asks for
// the pause sheet; Active or Archived clear a pause's time, reason and end.
class HabitStatusChoice final : public PillChoice
{
public:
    explicit HabitStatusChoice(HabitDetailState& state)
        : m_state(state)
    { }

    // Runs when Paused is picked on a habit that is not paused.
    std::function<void()> pauseRequested;

    const QList<Option>& choices() const override;
    std::optional<QString> selected() const override;
    void select(const QString& rawValue) override;

private:
    HabitDetailState& m_state;
};

// The habit's type row: "Positive (Build)" (green) and "Negative (Reduce)"
// (red), with the line that says what is tracked. Only "negative" exactly is
// a habit to reduce.
class HabitTypeChoice final : public PillChoice
{
public:
    explicit HabitTypeChoice(HabitDetailState& state)
        : m_state(state)
    { }

    const QList<Option>& choices() const override;
    std::optional<QString> selected() const override;
    void select(const QString& rawValue) override;
    QString caption() const override;

private:
    HabitDetailState& m_state;
};
