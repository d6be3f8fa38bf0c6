#include "OnScreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

void finishPaints()
{
    // A paint may ask for another (a row measured as it came on screen).
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
    }
}

QImage fromServer(QWidget& widget)
{
    QWidget& window = *widget.window();
    const QPoint origin = widget.mapTo(&window, QPoint(0, 0));
    return widget.screen()
        ->grabWindow(window.winId(), origin.x(), origin.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage OnScreen::shown(QWidget& widget)
{
    finishPaints();
    return fromServer(widget);
}

QImage OnScreen::repainted(QWidget& widget)
{
    widget.repaint();
    return fromServer(widget);
}

OnScreen::Difference OnScreen::compare(const QImage& one, const QImage& other)
{
    Difference difference;
    if (one.size() != other.size()) {
        difference.share = 1;
        difference.spread = QRect(QPoint(0, 0), one.size().expandedTo(other.size()));
        return difference;
    }
    qint64 differing = 0;
    for (int y = 0; y < one.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < one.width(); ++x)
            if (a[x] != b[x]) {
                ++differing;
                difference.spread |= QRect(x, y, 1, 1);
            }
    }
    difference.share = one.isNull() ? 0 : double(differing) / (double(one.width()) * one.height());
    return difference;
}

QString OnScreen::keep(const QImage& shown, const QImage& repainted, const QString& name)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("veyrune-on-screen"));
    QDir().mkpath(folder);
    shown.save(QDir(folder).filePath(name + QStringLiteral("-shown.png")));
    repainted.save(QDir(folder).filePath(name + QStringLiteral("-repainted.png")));
    return folder;
}
