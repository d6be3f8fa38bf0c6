#pragma once

#include "PillChoice.h"

#include <QList>
#include <QString>

#include <optional>

class DetailState;

// The status row of a detail screen: three states an item moves between.
// Stored statuses are compared lower-cased, none counting as "todo"; other
// texts ("complete", "not_started") select no option and are never rewritten
// unless the user picks one. Task and participant screens use the same row.
class StatusChoice final : public PillChoice
{
public:
    // "todo" Not Started (gray), "in_progress" In Progress (blue), "done" Complete (green).
    static const QList<Option>& options();
    // The stored status as compared: lower-cased, "todo" when there is none.
    static QString normalized(const std::optional<QString>& status);

    explicit StatusChoice(DetailState& state)
        : m_state(state)
    { }

    const QList<Option>& choices() const override { return options(); }
    // The option the stored status selects, if any.
    std::optional<QString> selected() const override;
    // The user picks an option: the status, the times work started and ended
    // (each set once, never cleared), stamped and saved. Picking the option
    // already selected writes nothing.
    void select(const QString& rawValue) override;

private:
    DetailState& m_state;
};
