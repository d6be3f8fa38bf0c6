#pragma once

#include "ShortcutFieldSet.h"

// Outside the app's store: no relationship reaches it and nothing creates one
// beyond a record holding the declared defaults.
class LocalEventShortcut final : public ShortcutFields<LocalEventShortcut>
{
public:
    static constexpr const char* entityName = "LocalEventShortcut";
    static PropertyList schemaMetadata();

    using ShortcutFields::ShortcutFields;
    LocalEventShortcut() = default;

    QUuid eventId() const { return get<QUuid>(ParentId); }
    void setEventId(const QUuid& v) { set(ParentId, v); }
};
