#pragma once

#include "QuickCreateForm.h"

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Scheduling/Language/ScheduleIntent.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

class PersistentModel;

// A new item built from a parsed sentence, not yet inserted: the entry
// panel's confirmed intent (every detail it names, titles trimmed) or the
// quick-create form (its own start and length, the sentence's priority,
// difficulty, time of day and repeat rule, the form's place and people).
// Both paths share one copy of each detail for all the kinds that carry it.
struct NewItem
{
    ItemKind kind;
    std::unique_ptr<PersistentModel> model;
    QUuid id;
    // The text the item's time blocks name it by; empty for kinds without blocks.
    QString entityType;
};

namespace ItemFromIntent {

// None for an odyssey, which a sentence does not create.
std::optional<NewItem> fromSentence(const ScheduleIntent& intent, const QDateTime& now);
NewItem fromForm(const QuickCreateForm& form);

// Attendee names as one text: "Ana, Ben".
QString joinedAttendees(const QStringList& names);

} // namespace ItemFromIntent
