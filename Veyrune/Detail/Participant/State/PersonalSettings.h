#pragma once

#include <QString>
#include <QUuid>

#include <optional>

class DetailState;
class LocalGoal;
class LocalParticipantSettings;
class UserDefaults;

// A participant's own values of a shared goal beside the owner's.
namespace PersonalSettings {

// Copies the owner's values into the own record's unset fields, once: a
// field the participant holds is never overwritten. A blank record (no
// title, description, priority, difficulty or start date) is left as it is.
// Answers whether anything was copied; the caller commits it.
bool backfill(LocalParticipantSettings& own, const LocalGoal& shared);

// "goal." + the goal's upper-case id + ".repeat.mode": this device's copy of
// the repeat mode, read where the record holds none.
QString repeatModeKey(const QUuid& goalId);
// The record's repeat mode ("every" or "timesPer"), else this device's, else none.
std::optional<QString> repeatMode(const LocalParticipantSettings& own, const UserDefaults& defaults);

} // namespace PersonalSettings
