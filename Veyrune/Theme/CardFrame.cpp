#include "CardFrame.h"

#include "CardFace.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "VeyruneStyle.h"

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
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
}

void CardFrame::setSurface(Surface surface)
{
    m_surface = surface;
    shadeWords();
    update();
}

void CardFrame::setHue(const QColor& hue)
{
    m_hue = hue;
    shadeWords();
    update();
}

void CardFrame::setEdge(Edge edge)
{
    m_edge = edge;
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
    shadeWords();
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

QColor CardFrame::hue() const
{
    return m_hue.isValid() ? m_hue : palette().color(QPalette::Highlight);
}

QColor CardFrame::fill() const
{
    const QPalette& colours = palette();
    switch (m_surface) {
    case Surface::raised:
        return raisedFill(colours);
    case Surface::field:
        return colours.color(QPalette::Base);
    case Surface::glass: {
        QColor glass = raisedFill(colours);
        glass.setAlphaF(GlassOpacity);
        return glass;
    }
    case Surface::clear:
        return Qt::transparent;
    case Surface::tinted:
        return ReadableColor::blend(colours.color(QPalette::Window), hue(), TintOpacity);
    }
    return Qt::transparent;
}

QColor CardFrame::edgeColor() const
{
    if (m_edge == Edge::none)
        return Qt::transparent;
    if (m_surface == Surface::tinted)
        return standingOut(hue(), palette(), fill());
    return edgeAround(palette(), fill());
}

QColor CardFrame::words() const
{
    if (!m_wordsInHue)
        return palette().color(QPalette::WindowText);
    return ReadableColor::against(hue(), onPage(palette(), fill()));
}

// The shade is taken against the page under the card; a switch of scheme
// takes it again. Setting the same shade again changes nothing, which ends
// the round of palette changes it starts.
void CardFrame::shadeWords()
{
    if (!m_wordsInHue)
        return;
    QPalette shaded = palette();
    const QColor ink = words();
    shaded.setColor(QPalette::WindowText, ink);
    shaded.setColor(QPalette::Text, ink);
    setPalette(shaded);
}

void CardFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        shadeWords();
    QFrame::changeEvent(event);
}

void CardFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CardFace { fill(), edgeColor(), m_radius }.paint(painter, rect());
}
