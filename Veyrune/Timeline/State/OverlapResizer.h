#pragma once

#include "Veyrune/Platform/Desktop/WindowSystem.h"

#include <QHash>

class UserDefaults;

// Makes room for the shown panel: other applications' windows that overlap it
// are shrunk by the panel's height on its side (or moved clear when nothing
// would be left), and get their frames back when the panel hides. A window is
// remembered once, by its id, with the frame it had before the first change:
// later passes (a screen change) never overwrite it with an already shrunk one.
class OverlapResizer
{
public:
    enum class Outcome {
        Adjusted,
        // Window control is not allowed: the caller tells the user (`deniedNotice`).
        NotAllowed,
    };

    OverlapResizer(WindowSystem& system, const UserDefaults& defaults);

    Outcome adjust(const QRect& panelFrame, bool panelAtTop);
    // Writes every remembered first frame back and forgets them.
    void restore();
    bool hasRemembered() const { return !m_originalFrames.isEmpty(); }
    // Why windows are left as they are, and what the user can do about it.
    QString deniedNotice() const;

    // The window's frame clear of the panel: shorter by the panel's height on
    // the panel's side, or moved past the panel when no height would remain.
    static QRect clearedFrame(const QRect& window, const QRect& panel, bool panelAtTop);

private:
    WindowSystem& m_system;
    const UserDefaults& m_defaults;
    QHash<quint64, WindowSystem::Window> m_originalFrames;
};
