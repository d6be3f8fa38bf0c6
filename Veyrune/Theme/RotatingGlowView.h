#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

class GeometryWatcher;
class QVariantAnimation;

// A softly glowing outline of a rounded rectangle whose colours circle along
// it, once every three seconds, while it is active: a blurred 3-pixel stroke
// at the opacity and a sharp 1-pixel stroke over it at 0.9 of it. Nothing is
// drawn while inactive or without colours.
//
// The glow spreads beyond the outlined shape, so the view is larger than it
// by margin() on every side; follow() keeps it so around another widget (the
// editor it surrounds), above it and letting clicks through. It lives on the
// widget's page (its window, or the scrolled page it is on), so a column that
// ends at the editor's edge does not cut the glow off there.
class RotatingGlowView : public QWidget
{
    Q_OBJECT

public:
    explicit RotatingGlowView(QWidget* parent = nullptr);

    static int margin();

    void setActive(bool active);
    bool isActive() const { return m_active; }
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setColors(const QList<QColor>& colors);
    void setGlowOpacity(double opacity);
    // Where the colour ring starts, in degrees; the animation turns it.
    void setPhase(qreal degrees);
    qreal phase() const { return m_phase; }

    void follow(QWidget* target);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool isDrawn() const { return m_active && !m_colors.isEmpty(); }
    void updateAnimation();
    void trackTarget();
    QImage blurredRing(const QRectF& shape, qreal devicePixelRatio);

    bool m_active = false;
    qreal m_cornerRadius = 12;
    QList<QColor> m_colors;
    double m_opacity = 0.8;
    qreal m_phase = 0;
    QVariantAnimation* m_rotation;
    GeometryWatcher* m_target;
    // The target's ancestors below the one the glow lives in: they move it too.
    QList<GeometryWatcher*> m_between;
    QImage m_ring; // the blurred stroke's alpha for the current size
    QString m_ringKey;
};
