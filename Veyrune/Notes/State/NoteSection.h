#pragma once

#include <QString>

// The two threads of an event's or appointment's notes.
enum class NoteSection { Everyone, ContributorsOnly };

inline QString noteSectionLabel(NoteSection section)
{
    return section == NoteSection::Everyone ? QStringLiteral("Everyone")
                                            : QStringLiteral("Contributors Only");
}
