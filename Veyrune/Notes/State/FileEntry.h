#pragma once

#include "ThreadNote.h"

#include <QString>

class LocalNoteAttachment;

// One card of a files grid: the file and the note it was posted with.
struct FileEntry
{
    LocalNoteAttachment* attachment = nullptr;
    ThreadNote note;
    // What the card shows where no picture stands for the file.
    QString symbol;
};
