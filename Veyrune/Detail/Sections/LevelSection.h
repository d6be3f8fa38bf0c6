#pragma once

#include "DetailSection.h"

#include "Veyrune/Theme/State/LevelColor.h"

class LevelDraft;
class LevelDot;
class PrioritySliderView;
class QLabel;
class ThemeManager;

// A level card (priority or difficulty): "Level N", the level slider and a
// dot in the level's colour, both glowing while in-focus effects are on.
// Dragging moves the draft only; letting go, a key, a click on the track or
// the wheel stores the level.
class LevelSection : public DetailSection
{
    Q_OBJECT

public:
    LevelSection(const SectionInfo& info, LevelDraft& draft, ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;
    // The hues of the levels on this screen, for the slider and the dot.
    void setScale(LevelColor::Scale scale);

private:
    void applyFocusEffect();

    LevelDraft& m_draft;
    ThemeManager& m_theme;
    QLabel* m_level;
    PrioritySliderView* m_slider;
    LevelDot* m_dot;
};
