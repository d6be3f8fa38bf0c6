#include "Symbols.h"
#include "GlowPainter.h"
#include "PaintRatio.h"
#include "TextStyle.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QAbstractButton>
#include <QCache>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QWidget>
#include <QtMath>

#include <functional>

namespace {

QString resourceOf(const QString& name)
{
    return QStringLiteral(":/symbols/") + name + QStringLiteral(".svg");
}

// Desktop icon names of the same meaning, for buttons and menus.
const QHash<QString, QString>& desktopNames()
{
    static const QHash<QString, QString> names { { QStringLiteral("trash"), QStringLiteral("edit-delete") },
        { QStringLiteral("folder.fill"), QStringLiteral("folder") },
        { QStringLiteral("gear"), QStringLiteral("configure") },
        { QStringLiteral("calendar"), QStringLiteral("view-calendar") },
        { QStringLiteral("chevron.left.circle"), QStringLiteral("go-previous") },
        { QStringLiteral("chevron.right.circle"), QStringLiteral("go-next") },
        { QStringLiteral("square.split.2x1"), QStringLiteral("view-split-left-right") },
        { QStringLiteral("square.stack"), QStringLiteral("merge") } };
    return names;
}

QSvgRenderer* rendererOf(const QString& name)
{
    static QHash<QString, QSvgRenderer*> renderers;
    auto found = renderers.find(name);
    if (found == renderers.end()) {
        auto* renderer = new QSvgRenderer(resourceOf(name));
        found = renderers.insert(name, renderer->isValid() ? renderer : nullptr);
        if (!*found)
            delete renderer;
    }
    return *found;
}

// Draws the symbol at exactly the size a view asks for, so it stays sharp at
// any size and pixel density.
class SymbolEngine final : public QIconEngine
{
public:
    SymbolEngine(QString name, QColor color, QColor disabledColor)
        : m_name(std::move(name))
        , m_color(color)
        , m_disabledColor(disabledColor)
    { }

    QIconEngine* clone() const override { return new SymbolEngine(m_name, m_color, m_disabledColor); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        Symbols::paint(*painter, rect, m_name, colorFor(mode));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return Symbols::pixmap(m_name, size, colorFor(mode), 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        return Symbols::pixmap(m_name, size, colorFor(mode), scale);
    }

private:
    const QColor& colorFor(QIcon::Mode mode) const
    {
        return mode == QIcon::Disabled ? m_disabledColor : m_color;
    }

    QString m_name;
    QColor m_color;
    QColor m_disabledColor;
};

// A transparent square `side` logical pixels wide, sharp at `ratio`.
QPixmap clearSquare(int side, qreal ratio)
{
    QPixmap picture(QSize(side, side) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    return picture;
}

// Draws a widget's symbol now and again whenever the widget's palette
// changes, as when the scheme switches while it is shown.
class PaletteDrawn : public QObject
{
public:
    PaletteDrawn(QWidget& widget, std::function<void()> draw)
        : QObject(&widget)
        , m_draw(std::move(draw))
    {
        m_draw();
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            m_draw();
        return false;
    }

private:
    std::function<void()> m_draw;
};

QLabel* drawnLabel(QWidget* parent, std::function<QPixmap(const QLabel&)> draw)
{
    auto* made = new QLabel(parent);
    made->setAlignment(Qt::AlignCenter);
    new PaletteDrawn(*made, [made, draw = std::move(draw)] { made->setPixmap(draw(*made)); });
    return made;
}

} // namespace

namespace Symbols {

bool exists(const QString& name)
{
    return QFile::exists(resourceOf(name));
}

QPixmap pixmap(const QString& name, const QSize& size, const QColor& color, qreal devicePixelRatio)
{
    static QCache<QString, QPixmap> cache(400);
    const QString key = QStringLiteral("%1|%2x%3|%4|%5")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(color.rgba())
                            .arg(devicePixelRatio);
    if (const QPixmap* cached = cache.object(key))
        return *cached;
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (QSvgRenderer* renderer = rendererOf(name)) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QSizeF drawn = renderer->defaultSize().scaled(image.size(), Qt::KeepAspectRatio);
        renderer->render(&painter,
            QRectF(QPointF((image.width() - drawn.width()) / 2.0, (image.height() - drawn.height()) / 2.0),
                drawn));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    auto* made = new QPixmap(QPixmap::fromImage(std::move(image)));
    const QPixmap result = *made;
    cache.insert(key, made);
    return result;
}

void paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color)
{
    const qreal ratio = paintRatio(painter);
    painter.drawPixmap(rect.topLeft(), pixmap(name, rect.size().toSize(), color, ratio));
}

void paintShadowed(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color,
    const QColor& shadow, qreal radius)
{
    const qreal ratio = paintRatio(painter);
    const int spread = qCeil(radius * 2);
    const QSize side = rect.size().toSize();
    const QSize room = side + QSize(2 * spread, 2 * spread);
    QImage alpha(room * ratio, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter shape(&alpha);
        shape.drawPixmap(QPointF(spread * ratio, spread * ratio), pixmap(name, side * ratio, Qt::black, 1.0));
    }
    // A box blur of half the radius, three times over, comes close to the soft shadow's spread.
    GlowPainter::blurAlpha(alpha, qRound(radius * ratio / 2.0));
    QImage cast(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    cast.fill(shadow);
    {
        QPainter tint(&cast);
        tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tint.drawImage(0, 0, alpha);
    }
    cast.setDevicePixelRatio(ratio);
    painter.drawImage(rect.topLeft() - QPointF(spread, spread), cast);
    paint(painter, rect, name, color);
}

void paintFold(QPainter& painter, const QRectF& area, bool open, const QColor& color)
{
    const QPointF centre = area.center();
    const qreal h = std::min(area.width(), area.height()) / 2.0;
    QPainterPath chevron;
    if (open) {
        chevron.moveTo(centre + QPointF(-h, -h / 2));
        chevron.lineTo(centre + QPointF(0, h / 2));
        chevron.lineTo(centre + QPointF(h, -h / 2));
    } else {
        chevron.moveTo(centre + QPointF(-h / 2, -h));
        chevron.lineTo(centre + QPointF(h / 2, 0));
        chevron.lineTo(centre + QPointF(-h / 2, h));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
    painter.restore();
}

QIcon tinted(const QString& name, const QColor& color)
{
    QColor dimmed = color;
    dimmed.setAlphaF(color.alphaF() * 0.4f);
    return QIcon(new SymbolEngine(name, color, dimmed));
}

QIcon icon(const QString& name, const QPalette& palette)
{
    if (const auto desktop = desktopNames().constFind(name); desktop != desktopNames().cend()) {
        if (QIcon::hasThemeIcon(*desktop))
            return QIcon::fromTheme(*desktop);
    }
    return QIcon(new SymbolEngine(name, palette.color(QPalette::Active, QPalette::ButtonText),
        palette.color(QPalette::Disabled, QPalette::ButtonText)));
}

void setInkIcon(QAbstractButton& button, const QString& name)
{
    new PaletteDrawn(button, [&button, name] { button.setIcon(icon(name, button.palette())); });
}

void setSecondaryIcon(QAbstractButton& button, const QString& name)
{
    new PaletteDrawn(button, [&button, name] {
        button.setIcon(tinted(name, TextStyle::color(TextStyle::Color::Secondary, button.palette())));
    });
}

void setMarkIcon(QAbstractButton& button, const QString& name, const QColor& hue)
{
    new PaletteDrawn(button,
        [&button, name, hue] { button.setIcon(tinted(name, ReadableColor::mark(hue, button.palette()))); });
}

QLabel* label(const QString& name, const QColor& hue, int size, QWidget* parent)
{
    return drawnLabel(parent, [name, hue, size](const QLabel& label) {
        return pixmap(
            name, QSize(size, size), ReadableColor::mark(hue, label.palette()), label.devicePixelRatioF());
    });
}

QPixmap programMark(int size, qreal devicePixelRatio)
{
    QPixmap pixmap = clearSquare(size, devicePixelRatio);
    QSvgRenderer renderer(QStringLiteral(":/desktop/veyrune.svg"));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}

QIcon letterBadge(const QString& letter, int size, const QWidget& host)
{
    QPixmap pixmap = clearSquare(size, host.devicePixelRatioF());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = host.palette().color(QPalette::ButtonText);
    QColor fill = ink;
    fill.setAlphaF(0.12f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(0, 0, size, size));
    QFont font = host.font();
    font.setWeight(QFont::DemiBold);
    font.setPixelSize(size * 3 / 5);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}

QLabel* inkLabel(const QString& name, int size, QWidget* parent)
{
    return drawnLabel(parent, [name, size](const QLabel& label) {
        return pixmap(
            name, QSize(size, size), label.palette().color(QPalette::WindowText), label.devicePixelRatioF());
    });
}

QLabel* dot(const QColor& hue, int side, QWidget* parent)
{
    QLabel* made = drawnLabel(parent, [hue, side](const QLabel& label) {
        QPixmap picture = clearSquare(side, label.devicePixelRatioF());
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // A one-pixel ring is thin: it takes the text's margin, so it still shows
        // on a card a shade off the page.
        const bool standsOut = ReadableColor::mark(hue, label.palette()) == hue;
        const QColor edge = ReadableColor::against(hue, label.palette().color(QPalette::Window));
        painter.setPen(standsOut ? QPen(Qt::NoPen) : QPen(edge, 1));
        painter.setBrush(hue);
        painter.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
        return picture;
    });
    made->setFixedSize(side, side);
    return made;
}

} // namespace Symbols
