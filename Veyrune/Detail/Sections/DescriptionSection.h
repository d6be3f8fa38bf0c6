#pragma once

#include "DetailSection.h"

#include <functional>

class DescriptionDraft;
class RotatingGlowView;
class ThemeManager;
class UnstyledTextView;
class EasedShare;

// The description card: a multi-line editor whose text reaches the item a
// second after the typing stops, or when the editor loses focus.
class DescriptionSection : public DetailSection
{
    Q_OBJECT

public:
    DescriptionSection(
        const SectionInfo& info, DescriptionDraft& draft, ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    // The text is someone else's: the editor takes no input and shows it
    // dimmed, while the card and its title keep their look.
    void setReadOnly();
    // Where a screen gives the box its own fill: the text colour at `rest`
    // (0.03 otherwise), and while focused in a dark scheme black at the focus
    // opacity, so that the focused box darkens rather than lightens.
    void setBoxFill(double rest, bool darkensOnFocus);
    // How the box shows the focus: by default its darker fill is one of the
    // in-focus effects. `alwaysDarkens`: the box darkens with the focus in any
    // case, and with the effects on a second dimming layer and a pale halo of
    // two shadows round the box join the glow.
    enum class FocusLayers { WithEffects, AlwaysDarkens };
    void setFocusLayers(FocusLayers layers);
    // The box clear at rest that darkens with the focus whether or not the in-focus effects are on;
    // with them on it also dims, glows and takes a halo (the goal's and the task's box).
    void clearUntilFocused();
    // `made`, with the box it makes clear until focused.
    static std::function<DetailSection*(const SectionInfo&)> clearUntilFocused(
        std::function<DetailSection*(const SectionInfo&)> made);
    // The dimming layer's colour as now painted over the fill (clear while unfocused or without the effects).
    QColor dimming() const;
    // Whether the halo round the box is drawn.
    bool showsHalo() const;
    // The room between the box's edge and its words (12, and 10 more at the sides, otherwise).
    void setEditorInset(int across, int down);
    // The box's fill as now painted (while it eases between rest and focus, the blend).
    QColor fill() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The box grows with the text, from 120 pixels up to a height past
    // which the editor scrolls.
    void fitToText();
    // A disabled editor's own grey is too faint to read; it takes the
    // secondary text colour of the card's palette instead.
    void dimText();
    // The editor's focus is shown while it has it, until a click on the
    // page's background turns the look off; the editor keeps the focus.
    bool looksFocused() const;
    QColor boxFill(bool focused) const;
    void showFocusLook();

    DescriptionDraft& m_draft;
    ThemeManager& m_theme;
    QWidget* m_box;
    UnstyledTextView* m_editor;
    RotatingGlowView* m_glow;
    EasedShare* m_fill;
    EasedShare* m_dim;
    FocusLayers m_focusLayers = FocusLayers::WithEffects;
    bool m_readOnly = false;
    double m_restWash = 0.03;
    bool m_darkensOnFocus = false;
};
