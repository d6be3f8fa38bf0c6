#pragma once

#include <QString>

// Trimming as the team sheets do it: spaces and tabs at both ends, line
// breaks kept (a description of line breaks alone is not blank).
namespace TeamText {

QString trimmed(const QString& text);

} // namespace TeamText
