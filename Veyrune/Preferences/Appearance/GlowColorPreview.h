#pragma once

#include <QWidget>

class RotatingGlowView;
class ThemeManager;
class UnstyledTextField;

// The glow colours seen as they will be: a "Sample text" field on its dark
// focus backing, ringed by the glow in the theme's colours and opacity while
// it has the focus. What is typed into it is thrown away.
class GlowColorPreview : public QWidget
{
    Q_OBJECT

public:
    explicit GlowColorPreview(ThemeManager& theme, QWidget* parent = nullptr);

    UnstyledTextField* field() const { return m_field; }
    // The ring; it lives on the page the preview is on, drawn over it.
    RotatingGlowView* glow() const { return m_glow; }

protected:
    // Shown, the sample takes the focus a moment later, so the glow is seen at once.
    void showEvent(QShowEvent* event) override;

private:
    UnstyledTextField* m_field;
    RotatingGlowView* m_glow;
};
