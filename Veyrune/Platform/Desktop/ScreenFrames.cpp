#include "ScreenFrames.h"

#include <QGuiApplication>
#include <QScreen>

ScreenFrames ScreenFrames::current()
{
    ScreenFrames screens;
    const QList<QScreen*> all = QGuiApplication::screens();
    for (const QScreen* screen : all) {
        // Qt scales a screen's size but keeps its origin in the window
        // system's pixels; other applications' windows are moved in those.
        const QRect whole = screen->geometry();
        const QRect available = screen->availableGeometry();
        const qreal ratio = screen->devicePixelRatio();
        const QPoint offset = available.topLeft() - whole.topLeft();
        screens.frames.append(
            QRect(whole.topLeft() + QPoint(qRound(offset.x() * ratio), qRound(offset.y() * ratio)),
                QSize(qRound(available.width() * ratio), qRound(available.height() * ratio))));
    }
    screens.primary = static_cast<int>(all.indexOf(QGuiApplication::primaryScreen()));
    return screens;
}

std::optional<QRect> ScreenFrames::region(std::optional<qint64> index) const
{
    if (index && *index >= 0 && *index < frames.size())
        return frames.at(*index);
    if (primary >= 0 && primary < frames.size())
        return frames.at(primary);
    if (!frames.isEmpty())
        return frames.first();
    return std::nullopt;
}
