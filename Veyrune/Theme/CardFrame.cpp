#include "CardFrame.h"

#include "CardFace.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "VeyruneStyle.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

constexpr double TintOpacity = 0.08;

// A translucent fill as it shows over the page.
QColor onPage(const QPalette& palette, const QColor& fill)
{
    return ReadableColor::blend(palette.color(QPalette::Window), QColor(fill.rgb()), fill.alphaF());
}

// `ink` shaded until it stands out at 3:1 from the page and from the fill.
// Both grounds lie on one side of the middle grey, so the second shading goes
// the way the first went.
QColor standingOut(const QColor& ink, const QPalette& palette, const QColor& fill)
{
    const QColor onWindow = ReadableColor::against(ink, palette.color(QPalette::Window), 3.0);
    return ReadableColor::against(onWindow, onPage(palette, fill), 3.0);
}

} // namespace

CardFrame::CardFrame(Surface surface, QWidget* parent)
    : QFrame(parent)
    , m_surface(surface)
    , m_tintOpacity(TintOpacity)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    publishSurface();
}

void CardFrame::setSurface(Surface surface)
{
    m_surface = surface;
    publishSurface();
    update();
}

CardFrame* CardFrame::notice(const QColor& hue, qreal radius, QWidget* parent)
{
    auto* box = new CardFrame(Surface::tinted, parent);
    box->setHue(hue);
    box->setRadius(radius);
    return box;
}

void CardFrame::setHue(const QColor& hue)
{
    m_hue = hue;
    publishSurface();
    update();
}

void CardFrame::setEdge(Edge edge)
{
    m_edge = edge;
    update();
}

void CardFrame::setTintOpacity(double opacity)
{
    m_tintOpacity = opacity;
    publishSurface();
    update();
}

void CardFrame::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void CardFrame::setWordsInHue(bool inHue)
{
    m_wordsInHue = inHue;
    publishSurface();
}

// Raised reads as lighter than the page in both schemes: towards the
// white field colour in light, towards the text in dark, whose fields are
// darker than its page.
QColor CardFrame::raisedFill(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    if (window.lightnessF() >= 0.5)
        return ReadableColor::blend(window, palette.color(QPalette::Base), 0.5);
    return ReadableColor::blend(window, palette.color(QPalette::WindowText), 0.05);
}

QColor CardFrame::edgeAround(const QPalette& palette, const QColor& fill)
{
    return standingOut(VeyruneStyle::edge(palette, QPalette::Window), palette, fill);
}

QColor CardFrame::edgeInHue(const QPalette& palette, const QColor& fill, const QColor& hue)
{
    return standingOut(hue, palette, fill);
}

QColor CardFrame::hue() const
{
    return m_hue.isValid() ? m_hue : palette().color(QPalette::Highlight);
}

// The card's own palette names its fill as the window its controls stand
// on, so the palette round the card keeps the page's colour.
QPalette CardFrame::around() const
{
    QPalette page = palette();
    const QWidget* under = parentWidget();
    page.setColor(
        QPalette::Window, (under ? under->palette() : QApplication::palette(this)).color(QPalette::Window));
    return page;
}

QColor CardFrame::fill() const
{
    const QPalette page = around();
    switch (m_surface) {
    case Surface::raised:
        return raisedFill(page);
    case Surface::field:
        return page.color(QPalette::Base);
    case Surface::glass: {
        QColor glass = raisedFill(page);
        glass.setAlphaF(GlassOpacity);
        return glass;
    }
    case Surface::clear:
        return Qt::transparent;
    case Surface::tinted:
        return ReadableColor::blend(page.color(QPalette::Window), hue(), m_tintOpacity);
    }
    return Qt::transparent;
}

QColor CardFrame::edgeColor() const
{
    if (m_edge == Edge::none)
        return Qt::transparent;
    const QPalette page = around();
    if (m_surface == Surface::tinted || (m_surface == Surface::clear && m_hue.isValid()))
        return standingOut(hue(), page, fill());
    return edgeAround(page, fill());
}

QColor CardFrame::words() const
{
    const QPalette page = around();
    if (!m_wordsInHue)
        return page.color(QPalette::WindowText);
    return ReadableColor::against(hue(), onPage(page, fill()));
}

// Controls measure their edges and texts their shades against the window
// colour: inside the card that is the card's fill as it shows. Taken again
// on every change of the palette round the card (a switch of scheme);
// setting the same colours again changes nothing, which ends the round of
// palette changes it starts.
QPalette CardFrame::paletteInside(const QPalette& page, const QColor& fill)
{
    QPalette inside = page;
    const QColor ground = onPage(page, fill);
    inside.setColor(QPalette::Window, ground);
    // Secondary words are drawn in the placeholder colour, which reads on
    // the page; on a tinted card's own fill it may need a deeper shade.
    const QColor secondary = page.color(QPalette::PlaceholderText);
    inside.setColor(QPalette::PlaceholderText,
        QColor::fromRgb(
            ReadableColor::against(ReadableColor::blend(ground, secondary, secondary.alphaF()), ground)
                .rgb()));
    return inside;
}

void CardFrame::publishSurface()
{
    QPalette inside = palette();
    const QPalette page = around();
    const QPalette shades = paletteInside(page, fill());
    for (QPalette::ColorRole role : { QPalette::Window, QPalette::PlaceholderText })
        inside.setColor(role, shades.color(role));
    if (m_wordsInHue) {
        const QColor ink = words();
        inside.setColor(QPalette::WindowText, ink);
        inside.setColor(QPalette::Text, ink);
    }
    setPalette(inside);
}

void CardFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        publishSurface();
    QFrame::changeEvent(event);
}

bool CardFrame::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        publishSurface();
    return QFrame::event(event);
}

void CardFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CardFace { fill(), edgeColor(), m_radius }.paint(painter, rect());
}
