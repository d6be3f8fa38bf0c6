#pragma once

#include <QString>

// What a creation sheet saves of a typed text.
namespace EntryText {

// Without leading and trailing spaces and tabs (every Unicode space
// separator); line breaks stay.
QString trimmed(const QString& text);

} // namespace EntryText
