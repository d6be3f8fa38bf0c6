#pragma once

#include <QString>

#include <optional>

// The status words of the sidebar's items: stored as free text, compared
// lower-cased, an absent status read as the kind's default.
namespace ItemStatus {

// The status lower-cased; `fallback` when there is none.
QString lowered(const std::optional<QString>& status, QStringView fallback = u"todo");
// "done" in any letter case; an absent status is open.
bool isDone(const std::optional<QString>& status);
// An event's or appointment's lifecycle status "cancelled", in any letter case.
bool isCancelled(const std::optional<QString>& lifecycleStatus);

} // namespace ItemStatus
