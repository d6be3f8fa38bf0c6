#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QString>

// The program's desktop entry and icon in the user's own data folder, so the
// desktop lists Veyrune and opens "veyrune:" links with it also when it runs
// from where it was built. The entry starts the running program's own file.
namespace UserDesktopEntry {

struct Outcome
{
    // The entry's file was written now (new, or it started another program file).
    bool written = false;
    QString entryPath;
};

// dataFolder: the XDG data home; executable: the program file the entry starts.
Result<Outcome> install(const QString& dataFolder, const QString& executable);

// The entry's text for that program file: the shipped entry with its Exec line.
QByteArray entryText(const QString& executable);

// Makes the entry the handler of "veyrune:" links with xdg-mime, when the
// desktop has it; without it nothing happens and that is said once in the log.
void registerLinkHandler();

} // namespace UserDesktopEntry
