#pragma once

#include "ThreadNote.h"

#include <QUuid>

#include <optional>

// Whose a note is, and how its author line reads, for every thread and grid.
namespace NoteAuthorship {

// The signed-in user's: written by them, or with no author recorded (notes
// written before authors were kept). Nobody's while signed out.
bool isOwn(const ThreadNote& note, const std::optional<QUuid>& userId);
// "by " and the name; else "by You" for the user's own; else "by " and the
// author's e-mail ("Unknown User" without one).
QString line(const ThreadNote& note, const std::optional<QUuid>& userId);

} // namespace NoteAuthorship
