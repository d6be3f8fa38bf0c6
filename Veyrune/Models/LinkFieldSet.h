#pragma once

#include "FieldEntry.h"
#include "LinkKey.h"

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// A link that files an item under a category or gives it a tag, keyed by a
// compound id composed once by its initialiser. Goal and task links join two ids;
// event and appointment links also hold the user who made them, third in the key.
// An item's links are read by the item (its detail, the calendar's range), so the
// parent column is indexed. A list filtered by a category or tag asks the store for
// the items it names: the target column is indexed with the parent's, which the
// index alone then answers.
namespace LinkFieldSet {

// compoundId, `parentId`, `targetId`, createdAt
PropertyList linkEntries(const QString& parentId, const QString& targetId);
// compoundId, `parentId`, `targetId`, userId, createdAt
PropertyList userLinkEntries(const QString& parentId, const QString& targetId);

} // namespace LinkFieldSet

struct LinkPositions
{
    enum Property { CompoundId, ParentId, TargetId, CreatedAt };
};

struct UserLinkPositions
{
    enum Property { CompoundId, ParentId, TargetId, UserId, CreatedAt };
};

template <typename Derived, typename P>
class LinkFields : public Model<Derived>, public P
{
public:
    using Model<Derived>::Model;

    QString compoundId() const { return this->template get<QString>(P::CompoundId); }
    void setCompoundId(const QString& v) { this->set(P::CompoundId, v); }
    // The item the link files or tags and the category or tag it names, under
    // the same names for every kind, so code written once for all kinds reads them.
    QUuid parentId() const { return this->template get<QUuid>(P::ParentId); }
    QUuid targetId() const { return this->template get<QUuid>(P::TargetId); }
    QUuid userId() const { return this->template get<QUuid>(P::UserId); }
    void setUserId(const QUuid& v) { this->set(P::UserId, v); }
    std::optional<QDateTime> createdAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::CreatedAt);
    }
    void setCreatedAt(const std::optional<QDateTime>& v) { this->set(P::CreatedAt, v); }

protected:
    LinkFields() = default;

    void initialise(const QUuid& parentId, const QUuid& targetId, const std::optional<QDateTime>& createdAt)
    {
        this->set(P::ParentId, parentId);
        this->set(P::TargetId, targetId);
        setCreatedAt(createdAt);
        setCompoundId(LinkKey::compose({ parentId, targetId }));
    }

    void initialise(const QUuid& parentId, const QUuid& targetId, const QUuid& userId,
        const std::optional<QDateTime>& createdAt)
    {
        this->set(P::ParentId, parentId);
        this->set(P::TargetId, targetId);
        setUserId(userId);
        setCreatedAt(createdAt);
        setCompoundId(LinkKey::compose({ parentId, targetId, userId }));
    }
};
