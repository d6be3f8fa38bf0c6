#pragma once

#include <QString>

// What a shared item starts on this computer, as the local user is shown it
// before allowing it: for an application, the installed desktop entry that
// will run (its id, its own name and icon, its command's program), whatever
// name the sharer gave it; for a shortcut, its name alone.
struct LaunchTarget
{
    QString entryId;
    QString name;
    QString iconName;
    QString program;
};
