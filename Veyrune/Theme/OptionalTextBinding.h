#pragma once

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

// Binds a line edit to a value that may hold no text (OptionalText): it shows
// the value or the default, and each edit writes the typed text, or none for
// an emptied field, which then shows the default again. A field left alone
// writes nothing.
void bindOptionalText(QLineEdit& field, std::function<std::optional<QString>()> read,
    std::function<void(std::optional<QString>)> write, const QString& fallback);
