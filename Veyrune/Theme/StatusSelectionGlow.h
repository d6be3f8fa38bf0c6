#pragma once

#include "GlowPainter.h"

#include <QColor>
#include <QWidget>

class GeometryWatcher;

// The glow around the selected option of a row of capsule buttons (the
// status row): soft layers of the option's colour and white around the
// capsule and a blurred outline, added with the screen blend. It sits under
// the button it follows, larger than it by margin() on every side, and lets
// clicks through. Nothing is drawn without a button to follow.
class StatusSelectionGlow : public QWidget
{
    Q_OBJECT

public:
    explicit StatusSelectionGlow(QWidget* parent = nullptr);

    static int margin();

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setRecipe(GlowPainter::Recipe recipe);
    GlowPainter::Recipe recipe() const { return m_recipe; }
    // The button to surround; none hides the glow.
    void follow(QWidget* target);
    QWidget* target() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void trackTarget();

    QColor m_color;
    GlowPainter::Recipe m_recipe = GlowPainter::Recipe::Accented;
    GeometryWatcher* m_target;
};
