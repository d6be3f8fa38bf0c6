#pragma once

#include <QWidget>

class EasedShare;
class RotatingGlowView;
class ThemeManager;
class UnstyledTextView;

// A note's box on a themed panel: a multi-line editor 12 inside a box of
// corner radius 12, clear at rest, darkened and glowing while the editor has
// the focus and the theme's in-focus effects are on; the field's ring shows
// the focus otherwise.
class FocusTextBox : public QWidget
{
    Q_OBJECT

public:
    FocusTextBox(ThemeManager& theme, const QString& placeholder, QWidget* parent = nullptr);

    UnstyledTextView* editor() const { return m_editor; }
    RotatingGlowView* glow() const { return m_glow; }
    // A change of the fill eases in and out over a fifth of a second instead of switching.
    void setEasedFill();
    // The fill as now painted (in the middle of its easing, the blend).
    QColor fill() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool focusEffectsOn() const;
    QColor focusedFill() const;
    void showFocusLook();

    ThemeManager& m_theme;
    UnstyledTextView* m_editor;
    RotatingGlowView* m_glow;
    EasedShare* m_fill;
    bool m_focused = false;
};
