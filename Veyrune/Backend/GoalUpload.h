#pragma once

#include "GoalColumns.h"

// A goal as sent to "goals". "next_due_day" is not sent: the server keeps its own.
struct GoalUpload : GoalColumns
{
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const GoalUpload&) const = default;
};
