#pragma once

#include "StartHooks.h"

#include "Veyrune/Platform/Desktop/ScreenFrames.h"
#include "Veyrune/Platform/Desktop/WindowLayout.h"
#include "Veyrune/Platform/Desktop/WindowPlacer.h"

#include <QStringList>

#include <functional>
#include <memory>

// Opens a linked application through its desktop entry. Only applications
// installed in the XDG application folders are opened, found by the entry's
// id or file; the program and its arguments come from the entry's own command,
// started with an argument list and never through a shell. When the
// application has a window position, its first window is moved there once it
// has had time to open. With a layout lookup, the position is read again by
// the app reference's id after that wait (an edit made meanwhile counts; a
// reference deleted meanwhile leaves the window alone).
class DesktopAppLauncher final : public AppLauncher
{
public:
    // When a window is looked for: `settle` after the start, then up to
    // `attempts` tries `retry` apart until it has taken its place.
    struct PlacementTiming
    {
        std::chrono::milliseconds settle { 3000 };
        std::chrono::milliseconds retry { 2000 };
        int attempts = 5;
    };

    // The standard XDG application folders.
    DesktopAppLauncher();
    explicit DesktopAppLauncher(QStringList applicationFolders);
    DesktopAppLauncher(QStringList applicationFolders, std::shared_ptr<WindowPlacer> placer,
        std::function<ScreenFrames()> screens, PlacementTiming timing);

    // The stored layout of the app reference with this id; none when it is gone.
    using LayoutLookup = std::function<std::optional<WindowLayout>(const QUuid& appRefId)>;
    void setLayoutLookup(LayoutLookup lookup) { m_lookup = std::move(lookup); }

    // True once the application has started, whether or not its window
    // could be placed; that takes as long as the placement's tries.
    QCoro::Task<bool> launch(LinkedApp app) override;
    std::optional<LaunchTarget> target(const LinkedApp& app) const override;

private:
    QStringList m_folders;
    // Shared with placements still waiting when the launcher goes away.
    std::shared_ptr<WindowPlacer> m_placer;
    std::function<ScreenFrames()> m_screens;
    PlacementTiming m_timing;
    LayoutLookup m_lookup;
};
