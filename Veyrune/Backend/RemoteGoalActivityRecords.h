#pragma once

#include "GoalNotificationColumns.h"
#include "NoteColumns.h"
#include "RecordCoding.h"
#include "SyncReadRecords.h"
#include "TimerSessionColumns.h"

// A goal note with its author's profile picture, assembled by the pull from a
// "goal_notes" row and a "profiles" row.
struct RemoteNoteDTO : NoteColumns
{
    std::optional<QString> authorProfilePictureUrl {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        NoteColumns::visit(self, v);
        v("author_profile_picture_url", self.authorProfilePictureUrl);
    }

    // The pull reads the note row and the author's picture separately and joins them here.
    static RemoteNoteDTO assemble(
        const RemoteNoteBasicDTO& note, const std::optional<QString>& authorProfilePictureUrl)
    {
        RemoteNoteDTO assembled;
        static_cast<NoteColumns&>(assembled) = note;
        assembled.authorProfilePictureUrl = authorProfilePictureUrl;
        return assembled;
    }
    bool operator==(const RemoteNoteDTO&) const = default;
};

// A row of "note_attachments".
struct RemoteNoteAttachmentDTO
{
    QUuid id {};
    QUuid noteId {};
    QUuid userId {};
    QString fileName {};
    QString filePath {};
    qint64 fileSize = 0;
    QString mimeType {};
    QString fileExtension {};
    std::optional<qint64> videoDurationSeconds {};
    std::optional<qint64> videoWidth {};
    std::optional<qint64> videoHeight {};
    std::optional<QString> thumbnailPath {};
    QString moderationStatus {};
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("note_id", self.noteId);
        v("user_id", self.userId);
        v("file_name", self.fileName);
        v("file_path", self.filePath);
        v("file_size", self.fileSize);
        v("mime_type", self.mimeType);
        v("file_extension", self.fileExtension);
        v("video_duration_seconds", self.videoDurationSeconds);
        v("video_width", self.videoWidth);
        v("video_height", self.videoHeight);
        v("thumbnail_path", self.thumbnailPath);
        v("moderation_status", self.moderationStatus);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    static Result<RemoteNoteAttachmentDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteNoteAttachmentDTO>(o);
    }
    bool operator==(const RemoteNoteAttachmentDTO&) const = default;
};

// A row of "timer_sessions"; at most one of the three item ids names what was timed.
struct RemoteTimerSessionDTO : TimerSessionColumns
{
    QUuid id {};
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        TimerSessionColumns::visit(self, v);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    static Result<RemoteTimerSessionDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteTimerSessionDTO>(o);
    }
    bool operator==(const RemoteTimerSessionDTO&) const = default;
};

// A row of "goal_notifications"; "timing" is kept as the text the row holds.
struct RemoteNotificationDTO : GoalNotificationColumns
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
    QDateTime createdAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("user_id", self.userId);
        GoalNotificationColumns::visit(self, v);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
    }

    static Result<RemoteNotificationDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteNotificationDTO>(o);
    }
    bool operator==(const RemoteNotificationDTO&) const = default;
};
