#pragma once

#include "ThreadNote.h"

#include <QUuid>

#include <optional>

// Whose a note is, and how its author line reads, for every thread and grid.
namespace NoteAuthorship {

// The signed-in user's: written by them, or with no author recorded. The
// sync keeps the signed-in user's own pulled notes without an author id
// (noteAuthorHere()), so an authorless note here is theirs: were it nobody's,
// a user could never delete a note of theirs once it had been synced. A
// partner's note always carries its writer's id. Nobody's while signed out.
bool isOwn(const ThreadNote& note, const std::optional<QUuid>& userId);
// "by " and the name; else "by You" for the user's own; else "by " and the
// author's e-mail ("Unknown User" without one): a note another person is
// known to have written is never called the user's.
QString line(const ThreadNote& note, const std::optional<QUuid>& userId);

} // namespace NoteAuthorship
