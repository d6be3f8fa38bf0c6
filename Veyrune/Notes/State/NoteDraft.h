#pragma once

#include "NoteSection.h"

#include "Veyrune/Models/NoteFieldSet.h"

#include <QString>
#include <QUuid>

// A new note as its writer hands it over: its id made beforehand, so a file
// can be stored under it before the note itself is saved.
struct NoteDraft
{
    QUuid id;
    QUuid itemId;
    QString text;
    NoteSection section = NoteSection::Everyone;
    NoteAuthor author;
};
