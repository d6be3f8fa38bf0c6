#include "PulledNote.h"

#include "Veyrune/Backend/OdysseyRecords.h"
#include "Veyrune/Backend/RemoteGoalActivityRecords.h"

PulledNote pulledNote(const RemoteNoteDTO& row)
{
    return { row.id, row.goalId, row.userId, row.text, std::nullopt, row.authorName, row.authorEmail,
        row.authorProfilePictureUrl, row.createdAt, row.updatedAt, row.deletedAt };
}

// An odyssey note names its author apart from the row's owner ("user_id").
PulledNote pulledNote(const OdysseyNoteDTO& row)
{
    return { row.id, row.odyssey_id, row.author_user_id, row.text, std::nullopt, row.author_name,
        row.author_email, row.author_profile_picture_url, row.created_at, row.updated_at, row.deleted_at };
}
