#pragma once

#include "RecordCoding.h"

// When one user last saw one note; one row of a note read-status table. The pair
// ("note_id", "user_id") identifies the row.
struct NoteReadStatusDTO
{
    QUuid note_id {};
    QUuid user_id {};
    QDateTime last_seen_at {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("note_id", self.note_id);
        v("user_id", self.user_id);
        v("last_seen_at", self.last_seen_at);
    }

    static Result<NoteReadStatusDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<NoteReadStatusDTO>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const NoteReadStatusDTO&) const = default;
};

// One name per kind of note; the tables share one shape.
using GoalNoteReadStatusDTO = NoteReadStatusDTO;
using TaskNoteReadStatusDTO = NoteReadStatusDTO;
using AppointmentNoteReadStatusDTO = NoteReadStatusDTO;
using HabitNoteReadStatusDTO = NoteReadStatusDTO;
using OdysseyNoteReadStatusDTO = NoteReadStatusDTO;
