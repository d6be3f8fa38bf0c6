#pragma once

#include <QRect>
#include <QStringList>

#include <memory>

// Moves the first window of another application, as a linked application's
// window position asks. Where the session offers no control over other
// applications' windows, the placer says so in the log and leaves them be.
class WindowPlacer
{
public:
    // Whose window to move: the process that was started, and the class
    // names its windows may carry when that process handed the work to
    // another one (a launcher script, a single-instance application).
    struct Owner
    {
        QString name; // for log lines
        qint64 pid = 0;
        QStringList classNames;
    };

    enum class Outcome {
        Placed,
        // No window yet, or the move was not (yet) taken: worth another try.
        NotPlaced,
        // This session cannot move other applications' windows.
        Unavailable,
    };

    virtual ~WindowPlacer() = default;

    // Moves the owner's first window so that its outer frame (decorations
    // included) covers `frame`, in the window system's pixels.
    virtual Outcome placeFirstWindow(const Owner& owner, const QRect& frame) = 0;

    // X11 when Qt runs on it, or when no other platform is in use and the
    // session is an X11 one with a display; elsewhere a placer that only logs.
    static std::unique_ptr<WindowPlacer> forSession();
};
