#pragma once

#include <QStringList>

class LocalNoteAttachment;

// The facts under a file's name on its card: its size, then for a video its
// resolution and running time where they are known (a height of 0 is not).
namespace FileFacts {

QStringList of(const LocalNoteAttachment& attachment);

} // namespace FileFacts
