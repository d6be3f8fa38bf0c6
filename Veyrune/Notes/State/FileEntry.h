#pragma once

#include "ThreadNote.h"

class LocalNoteAttachment;

// One card of a files grid: the file and the note it was posted with.
struct FileEntry
{
    LocalNoteAttachment* attachment = nullptr;
    ThreadNote note;
};
