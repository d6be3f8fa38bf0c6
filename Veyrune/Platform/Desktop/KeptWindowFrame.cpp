#include "KeptWindowFrame.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QGuiApplication>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const QString X = QStringLiteral("x");
const QString Y = QStringLiteral("y");
const QString Width = QStringLiteral("width");
const QString Height = QStringLiteral("height");
const QString Maximized = QStringLiteral("maximized");

// Settings keep whole numbers as 64-bit integers; a frame's lie far within a screen's reach.
std::optional<int> coordinate(const QVariant& value)
{
    constexpr qint64 Reach = 1 << 20;
    if (value.typeId() != QMetaType::LongLong || std::abs(value.toLongLong()) > Reach)
        return std::nullopt;
    return int(value.toLongLong());
}

qint64 shownArea(const QRect& frame, const QRect& screen)
{
    const QRect shown = frame.intersected(screen);
    return shown.isEmpty() ? 0 : qint64(shown.width()) * shown.height();
}

// How far `point` lies from the nearest pixel of `screen`.
double distance(const QPoint& point, const QRect& screen)
{
    const int dx = std::max({ screen.left() - point.x(), 0, point.x() - screen.right() });
    const int dy = std::max({ screen.top() - point.y(), 0, point.y() - screen.bottom() });
    return std::hypot(double(dx), double(dy));
}

// The screen that shows most of `frame`; when none shows any, the nearest to its middle.
const QRect& screenFor(const QRect& frame, const QList<QRect>& screens)
{
    const QRect* best = &screens.first();
    qint64 mostShown = 0;
    for (const QRect& screen : screens) {
        if (const qint64 shown = shownArea(frame, screen); shown > mostShown) {
            mostShown = shown;
            best = &screen;
        }
    }
    if (mostShown > 0)
        return *best;
    double nearest = std::numeric_limits<double>::max();
    for (const QRect& screen : screens) {
        if (const double away = distance(frame.center(), screen); away < nearest) {
            nearest = away;
            best = &screen;
        }
    }
    return *best;
}

// The start of a span of `length` along a screen from `first` to `last`,
// moved from `start` as little as it takes to lie on it.
int within(int start, int length, int first, int last)
{
    return std::clamp(start, first, std::max(first, last + 1 - length));
}

} // namespace

KeptWindowFrame::KeptWindowFrame(UserDefaults& defaults, QString key)
    : m_defaults(defaults)
    , m_key(std::move(key))
{ }

std::optional<QRect> KeptWindowFrame::kept() const
{
    const std::optional<QVariantMap> stored = m_defaults.dictionary(m_key);
    if (!stored)
        return std::nullopt;
    const std::optional<int> x = coordinate(stored->value(X));
    const std::optional<int> y = coordinate(stored->value(Y));
    const std::optional<int> width = coordinate(stored->value(Width));
    const std::optional<int> height = coordinate(stored->value(Height));
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return QRect(*x, *y, *width, *height);
}

void KeptWindowFrame::keep(const QRect& frame, bool maximized)
{
    m_defaults.set(m_key,
        QVariantMap { { X, frame.x() }, { Y, frame.y() }, { Width, frame.width() },
            { Height, frame.height() }, { Maximized, maximized } });
}

bool KeptWindowFrame::maximized() const
{
    const QVariant stored = m_defaults.dictionary(m_key).value_or(QVariantMap()).value(Maximized);
    return kept() && stored.typeId() == QMetaType::Bool && stored.toBool();
}

void KeptWindowFrame::forget()
{
    m_defaults.remove(m_key);
}

QRect KeptWindowFrame::restored(const QRect& kept, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return kept;
    const QRect& screen = screenFor(kept, screens);
    const QSize size = kept.size().boundedTo(screen.size());
    if (shownArea(kept, screen) == 0)
        return { screen.topLeft()
                + QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2),
            size };
    return { QPoint(within(kept.x(), size.width(), screen.left(), screen.right()),
                 within(kept.y(), size.height(), screen.top(), screen.bottom())),
        size };
}

bool KeptWindowFrame::placesItself()
{
    return !QGuiApplication::platformName().startsWith(u"wayland");
}
