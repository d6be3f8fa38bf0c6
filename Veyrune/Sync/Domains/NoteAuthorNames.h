#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class BackendClient;

// The names new-note notices give people whose notes carry none (a habit's
// quick log writes none): the display names of their profiles, read in one
// question for all of them. The notes themselves keep what their rows carry.
namespace NoteAuthorNames {

// By user id. A failed read, or a profile without a display name, leaves
// its person out: the notice then names nobody.
QCoro::Task<QHash<QUuid, QString>> read(BackendClient& client, QList<QUuid> authors);

// A name a notice can show: not absent, not blank.
bool isNamed(const std::optional<QString>& name);

// The note's own author name, else the profile name read for its author.
std::optional<QString> shown(
    const std::optional<QString>& own, const QUuid& author, const QHash<QUuid, QString>& names);

} // namespace NoteAuthorNames
