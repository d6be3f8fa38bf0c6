#pragma once

#include "StartHooks.h"

#include <QStringList>

// Opens a linked application through its desktop entry. Only applications
// installed in the XDG application folders are opened, found by the entry's
// id or file; the program and its arguments come from the entry's own command,
// started with an argument list and never through a shell.
class DesktopAppLauncher final : public AppLauncher
{
public:
    // The standard XDG application folders.
    DesktopAppLauncher();
    explicit DesktopAppLauncher(QStringList applicationFolders);

    QCoro::Task<bool> launch(LinkedApp app) override;

private:
    QStringList m_folders;
};
