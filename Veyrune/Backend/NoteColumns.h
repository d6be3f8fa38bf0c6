#pragma once

#include "RecordCoding.h"

// The columns of a "goal_notes" row as every note record holds them; the
// author's picture comes apart (the pull reads it from "profiles").
struct NoteColumns
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
    QString text {};
    std::optional<QString> authorName {};
    std::optional<QString> authorEmail {};
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("user_id", self.userId);
        v("text", self.text);
        v("author_name", self.authorName);
        v("author_email", self.authorEmail);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    bool operator==(const NoteColumns&) const = default;
};
