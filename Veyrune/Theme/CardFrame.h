#pragma once

#include <QColor>
#include <QFrame>

// A card that holds controls of its own (a question with its answers, a
// form's details, a tile of figures), painted from the palette in force, so
// a switch between light and dark re-shades it at once. Its edge stands out
// at 3:1 from the page and from its fill. Inside, the window colour is the
// fill, so the controls on it shade their edges and texts against what they
// stand on.
class CardFrame : public QFrame
{
    Q_OBJECT

public:
    enum class Surface {
        raised, // a quiet patch a little off the page, as a card button's
        field, // the field colour, as the detail cards, where captions keep their contrast
        glass, // the raised patch, translucent over what is behind
        clear, // no fill: only the edge (in the hue when one is set), so the page's texts read as they do on
               // the page
        tinted, // the hue faint over the page, for a card that asks or tells something
    };
    enum class Edge { none, line };

    explicit CardFrame(Surface surface, QWidget* parent = nullptr);
    // A box that warns or tells: `hue` faint over the page, edged in the hue,
    // with rounded corners.
    static CardFrame* notice(const QColor& hue, qreal radius, QWidget* parent);

    void setSurface(Surface surface);
    // The hue of a tinted card (the highlight when invalid); its edge is the hue shaded to 3:1.
    // A clear card with a hue is edged in it; an invalid hue gives it the controls' edge again.
    void setHue(const QColor& hue);
    void setEdge(Edge edge);
    // How strongly a tinted card's hue shows over the page (0 to 1).
    void setTintOpacity(double opacity);
    void setRadius(qreal radius);
    // The card's words (and its children's, unless they set their own) in its hue,
    // shaded to read on its fill; the default is the page's text colour.
    void setWordsInHue(bool inHue);

    Surface surface() const { return m_surface; }
    // As painted on the current palette (a translucent fill as it is, not as it shows).
    QColor fill() const;
    QColor edgeColor() const;
    QColor words() const;

    // A raised patch's fill on `palette`, and the opacity of glass; card buttons share them.
    static QColor raisedFill(const QPalette& palette);
    // The controls' edge, shaded further where needed until it stands out
    // from both the page and `fill` (translucent: as it shows on the page).
    static QColor edgeAround(const QPalette& palette, const QColor& fill);
    // An edge in `hue`, shaded the same way.
    static QColor edgeInHue(const QPalette& palette, const QColor& fill, const QColor& hue);
    // What the card's own controls read from on `page` with `fill`: the fill
    // as it shows is their window, and secondary words take a shade that reads on it.
    static QPalette paletteInside(const QPalette& page, const QColor& fill);
    static constexpr float GlassOpacity = 0.55f;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QColor hue() const;
    QPalette around() const;
    void publishSurface();

    Surface m_surface;
    QColor m_hue;
    Edge m_edge = Edge::line;
    qreal m_radius = 10;
    double m_tintOpacity;
    bool m_wordsInHue = false;
};
