#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class UserDefaults;

// A window's place and size as it last closed, kept in the settings, and
// where it opens again on the screens present then.
class KeptWindowFrame
{
public:
    KeptWindowFrame(UserDefaults& defaults, QString key);

    // The frame last kept; none before the first, or when what is stored is
    // not a frame of positive size.
    std::optional<QRect> kept() const;
    // `frame` is the window's normal frame; a maximised window keeps the
    // frame it goes back to and opens maximised again over it.
    void keep(const QRect& frame, bool maximized = false);
    // Whether the window last closed maximised.
    bool maximized() const;
    void forget();

    // Where a window kept at `kept` opens among `screens` (each screen's free
    // part, in the window system's coordinates): on the screen that shows
    // most of it, moved as little as it takes to lie wholly on it; one that
    // no screen shows any of opens in the middle of the nearest. Either way
    // no larger than that screen. With no screen known it opens as kept.
    static QRect restored(const QRect& kept, const QList<QRect>& screens);

    // Whether the window system lets a program place its own window (X11
    // does; a Wayland compositor places windows itself, so there only the
    // size is kept).
    static bool placesItself();

private:
    UserDefaults& m_defaults;
    QString m_key;
};
