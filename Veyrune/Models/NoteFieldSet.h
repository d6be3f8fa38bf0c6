#pragma once

#include "FieldEntry.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/PersistentModel.h"

// One message in an item's comment thread. Notes of every kind store one list
// with the item's id in third place; event and appointment notes add a
// contributors-only flag after the text.
namespace NoteFieldSet {

// The 12 entries of a goal, habit or task note; `parentId` is "goalId", "habitId" …
PropertyList noteEntries(const QString& parentId);
// The 13 entries of an event or appointment note.
PropertyList contributorNoteEntries(const QString& parentId);

} // namespace NoteFieldSet

struct NotePositions
{
    enum Property {
        LocalId,
        Text,
        ParentId,
        AuthorUserId,
        AuthorName,
        AuthorEmail,
        AuthorProfilePictureUrl,
        CreatedAt,
        UpdatedAt,
        DeletedAt,
        LastSeenAt,
        Pending
    };
};

struct ContributorNotePositions
{
    enum Property {
        LocalId,
        Text,
        IsContributorsOnly,
        ParentId,
        AuthorUserId,
        AuthorName,
        AuthorEmail,
        AuthorProfilePictureUrl,
        CreatedAt,
        UpdatedAt,
        DeletedAt,
        LastSeenAt,
        Pending
    };
};

// The author of a note as its writer knows them; every field may be unknown.
struct NoteAuthor
{
    std::optional<QUuid> userId;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> profilePictureUrl;
};

template <typename Derived, typename P>
class NoteFields : public Model<Derived>, public P
{
public:
    using Model<Derived>::Model;

    QUuid localId() const { return this->template get<QUuid>(P::LocalId); }
    void setLocalId(const QUuid& v) { this->set(P::LocalId, v); }
    QString text() const { return this->template get<QString>(P::Text); }
    void setText(const QString& v) { this->set(P::Text, v); }
    bool isContributorsOnly() const { return this->template get<bool>(P::IsContributorsOnly); }
    void setIsContributorsOnly(bool v) { this->set(P::IsContributorsOnly, v); }
    std::optional<QUuid> authorUserId() const
    {
        return this->template get<std::optional<QUuid>>(P::AuthorUserId);
    }
    void setAuthorUserId(const std::optional<QUuid>& v) { this->set(P::AuthorUserId, v); }
    std::optional<QString> authorName() const
    {
        return this->template get<std::optional<QString>>(P::AuthorName);
    }
    void setAuthorName(const std::optional<QString>& v) { this->set(P::AuthorName, v); }
    std::optional<QString> authorEmail() const
    {
        return this->template get<std::optional<QString>>(P::AuthorEmail);
    }
    void setAuthorEmail(const std::optional<QString>& v) { this->set(P::AuthorEmail, v); }
    std::optional<QString> authorProfilePictureUrl() const
    {
        return this->template get<std::optional<QString>>(P::AuthorProfilePictureUrl);
    }
    void setAuthorProfilePictureUrl(const std::optional<QString>& v)
    {
        this->set(P::AuthorProfilePictureUrl, v);
    }
    QDateTime createdAt() const { return this->template get<QDateTime>(P::CreatedAt); }
    void setCreatedAt(const QDateTime& v) { this->set(P::CreatedAt, v); }
    QDateTime updatedAt() const { return this->template get<QDateTime>(P::UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { this->set(P::UpdatedAt, v); }
    std::optional<QDateTime> deletedAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::DeletedAt);
    }
    void setDeletedAt(const std::optional<QDateTime>& v) { this->set(P::DeletedAt, v); }
    std::optional<QDateTime> lastSeenAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::LastSeenAt);
    }
    void setLastSeenAt(const std::optional<QDateTime>& v) { this->set(P::LastSeenAt, v); }
    bool pending() const { return this->template get<bool>(P::Pending); }
    void setPending(bool v) { this->set(P::Pending, v); }

protected:
    NoteFields() = default;

    void initialise(
        const QUuid& localId, const QString& text, const QUuid& parentId, const NoteAuthor& author)
    {
        setLocalId(localId);
        setText(text);
        this->set(P::ParentId, parentId);
        setAuthorUserId(author.userId);
        setAuthorName(author.name);
        setAuthorEmail(author.email);
        setAuthorProfilePictureUrl(author.profilePictureUrl);
        setCreatedAt(Clock::now());
        setUpdatedAt(Clock::now());
        setLastSeenAt(std::nullopt);
    }
};
