#pragma once

#include "PriorityGlowOverlay.h"

#include "Veyrune/Theme/State/LevelColor.h"

#include <QSlider>

class QVariantAnimation;

// The level slider of the priority and difficulty cards (1 to 10 in whole
// steps), tinted with the level's colour, with its glow along the filled
// track while in-focus effects are on.
//
// Moving the handle only reports the position (moved()); a change the user
// settles on is committed once: letting go of the handle (also at the value
// it had), a click on the track, a key (arrows, Page Up/Down, Home, End) or
// a turn of the wheel. Setting the value from the program commits nothing.
class PrioritySliderView : public QSlider
{
    Q_OBJECT

public:
    explicit PrioritySliderView(QWidget* parent = nullptr);

    // The level's colour, of the value truncated to a whole level.
    QColor sliderColor() const;
    // The hues of the levels on this screen (the common scale unless set).
    void setScale(LevelColor::Scale scale);
    // In-focus effects: the glow shows and pulses only while they are on.
    void setInFocus(bool inFocus);
    bool inFocus() const { return m_glow.inFocus; }
    void setAccent(const QColor& accent);
    // A screen whose glow stands still shows it at its strong level, unpulsed.
    void setPulsing(bool pulsing);
    void setGlowRecipe(GlowPainter::Recipe recipe);
    // The glow as it is drawn now (its opacity is 0 when nothing glows).
    const PriorityGlowOverlay& glow() const { return m_glow; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void moved(int level);
    void committed(int level);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    void sliderChange(SliderChange change) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshGlow();
    void commitIfChanged(int before);
    QRectF trackArea() const;

    PriorityGlowOverlay m_glow;
    QVariantAnimation* m_pulse;
    int m_pressValue = 1;
    bool m_pulsing = true;
    LevelColor::Scale m_scale = &LevelColor::of;
};
