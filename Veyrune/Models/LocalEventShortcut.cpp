#include "LocalEventShortcut.h"

PropertyList LocalEventShortcut::schemaMetadata()
{
    return ShortcutFieldSet::shortcutEntries(QStringLiteral("eventId"));
}
