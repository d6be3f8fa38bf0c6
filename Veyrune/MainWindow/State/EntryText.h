#pragma once

#include <QString>

// What a creation sheet saves of a typed text.
namespace EntryText {

// Without leading and trailing spaces and tabs (every Unicode space
// separator); line breaks stay.
QString trimmed(const QString& text);

// What a title must hold more than to be created. The reminder's sheet also
// counts line breaks as blank.
enum class BlankRule { SpacesAndTabs, AnyWhitespace };
bool isBlank(const QString& text, BlankRule rule = BlankRule::SpacesAndTabs);

} // namespace EntryText
