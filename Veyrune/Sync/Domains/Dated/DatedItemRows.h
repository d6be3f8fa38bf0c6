#pragma once

#include "DatedItemKinds.h"

#include "Veyrune/Backend/DatedItemColumns.h"

#include <QUuid>

// The rows an event or appointment sync sends, built from the models, and
// the writes of pulled rows into them. Pure: they touch only their arguments.
template <typename Kind>
struct DatedItemRows
{
    using Item = typename Kind::Item;
    using Step = typename Kind::Step;
    using Attendee = typename Kind::Attendee;
    using Note = typename Kind::Note;
    using StepRow = TrackedStepRowOf<typename Kind::Keys>;
    using AttendeeRow = RemoteAttendeeRowOf<typename Kind::Keys>;
    using AttendeeUpload = AttendeeColumnsOf<typename Kind::Keys>;
    using NoteRow = ContributorNoteRowOf<typename Kind::Keys>;

    // Whose item it is: its owner when another user shares it, the user's otherwise.
    static QUuid ownerOf(const Item& item, const QUuid& userId);
    // Whether the user writes the item's rows: its owner, or a partner whose
    // role edits.
    static bool canWrite(const Item& item, const QUuid& userId);

    // Sent under the owner's id, so that an editor's upload keeps the owner.
    static DatedItemUpload itemUpload(const Item& item, const QUuid& userId);
    static StepRow stepUpload(const Step& step);
    // Under the server's id of the row once it is known.
    static AttendeeUpload attendeeUpload(const Attendee& attendee);

    // What a live pulled row writes into the item: every column it carries
    // (an empty one empties the field), live again, stamped with the row's time.
    static void applyItem(Item& item, const RemoteDatedItemDTO& row);
    // Whose item it is and how it is shared with the user, from the row's
    // owner and the user's partner role on it.
    static void applySharing(Item& item, const RemoteDatedItemDTO& row, const QUuid& userId,
        const std::optional<QString>& partnerRole);
    static void applyStep(Step& step, const StepRow& row);
    static void applyAttendee(Attendee& attendee, const AttendeeRow& row);
};
