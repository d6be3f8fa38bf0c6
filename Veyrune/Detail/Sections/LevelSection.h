#pragma once

#include "DetailSection.h"

class LevelDraft;
class QLabel;
class QSlider;

// A level card (priority or difficulty): "Level N", a slider over 1 to 10
// and a dot in the level's colour. Dragging moves the draft only; letting go
// stores the level.
class LevelSection : public DetailSection
{
    Q_OBJECT

public:
    LevelSection(const SectionInfo& info, LevelDraft& draft, QWidget* parent = nullptr);

    void load() override;

private:
    LevelDraft& m_draft;
    QLabel* m_level;
    QSlider* m_slider;
    QWidget* m_dot;
};
