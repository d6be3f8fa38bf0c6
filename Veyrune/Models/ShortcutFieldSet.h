#pragma once

#include "FieldEntry.h"

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// One user's shortcut setting for an event or an appointment. The store's schema
// leaves these records out and nothing creates one; the item's own shortcut
// fields are the ones the timers run.
namespace ShortcutFieldSet {

// The 8 entries; `parentId` is "eventId" or "appointmentId".
PropertyList shortcutEntries(const QString& parentId);

} // namespace ShortcutFieldSet

struct ShortcutPositions
{
    enum Property { LocalId, ParentId, UserId, ShortcutName, ShortcutEnabled, CreatedAt, UpdatedAt, Pending };
};

template <typename Derived, typename P = ShortcutPositions>
class ShortcutFields : public Model<Derived>, public P
{
public:
    using Model<Derived>::Model;

    QUuid localId() const { return this->template get<QUuid>(P::LocalId); }
    void setLocalId(const QUuid& v) { this->set(P::LocalId, v); }
    QUuid userId() const { return this->template get<QUuid>(P::UserId); }
    void setUserId(const QUuid& v) { this->set(P::UserId, v); }
    QString shortcutName() const { return this->template get<QString>(P::ShortcutName); }
    void setShortcutName(const QString& v) { this->set(P::ShortcutName, v); }
    bool shortcutEnabled() const { return this->template get<bool>(P::ShortcutEnabled); }
    void setShortcutEnabled(bool v) { this->set(P::ShortcutEnabled, v); }
    QDateTime createdAt() const { return this->template get<QDateTime>(P::CreatedAt); }
    void setCreatedAt(const QDateTime& v) { this->set(P::CreatedAt, v); }
    QDateTime updatedAt() const { return this->template get<QDateTime>(P::UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { this->set(P::UpdatedAt, v); }
    bool pending() const { return this->template get<bool>(P::Pending); }
    void setPending(bool v) { this->set(P::Pending, v); }

protected:
    ShortcutFields() = default;
};
