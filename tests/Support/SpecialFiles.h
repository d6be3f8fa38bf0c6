#pragma once

#include <QList>
#include <QString>

// Things that sit where a file is expected but are none: each is made at a
// path, so a test can put it in the settings' place, a calendar folder or a
// picker's answer and see that nothing blocks or fills memory.
namespace SpecialFiles {

struct Kind
{
    const char* name;
    // Makes the thing at `path`; false when it could not be made.
    bool (*make)(const QString& path);
};

// A named pipe, a link to one, a link to /dev/zero and a socket.
const QList<Kind>& all();

} // namespace SpecialFiles
