#pragma once

#include <QWidget>

// What the desktop's blurred materials stand in for here: a translucent fill
// of the window colour with a hairline border (no blur reaches through a
// Qt window), or the plain fill where the user turned glass effects off
// ("liquidGlassEnabled"). Content sits on it as on any container.
class BlurView : public QWidget
{
    Q_OBJECT

public:
    // How much of what lies behind shows through.
    enum class Material { WindowBackground, Sidebar, Popover, HudWindow };

    explicit BlurView(Material material, QWidget* parent = nullptr);

    Material material() const { return m_material; }
    void setMaterial(Material material);
    // Off: the same shape filled plainly.
    void setTranslucent(bool translucent);
    // Rounded corners of this radius, for a card; square by default.
    void setCornerRadius(qreal radius);
    // How strongly the hairline round the material shows: the words' ink at
    // this opacity, 0.12 unless a card asks for a fainter edge.
    void setEdgeOpacity(qreal opacity);
    qreal edgeOpacity() const { return m_edgeOpacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill() const;

    Material m_material;
    bool m_translucent = true;
    qreal m_cornerRadius = 0;
    qreal m_edgeOpacity = 0.12;
};
