#pragma once

#include "Veyrune/Timers/State/TrackedSession.h"

#include <QWidget>

#include <optional>

// One timed session in the recent list: its date and time, its length in the
// item's unit, its pomodoro cycles and, when it reached its target, a check mark.
class SessionRowView : public QWidget
{
    Q_OBJECT

public:
    SessionRowView(const TrackedSession& session, const std::optional<QString>& targetDurationUnit,
        const std::optional<QString>& targetDurationCustomUnit, QWidget* parent = nullptr);
};
