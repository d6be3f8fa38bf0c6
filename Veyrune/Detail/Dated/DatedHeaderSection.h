#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"

class DatedDetailState;
class QHBoxLayout;
class QLabel;
class TintedChip;

// The first card of an event or appointment screen: its figures (who is
// invited, who comes), the kind's chip, and where it stands in time. It only
// reads, and reads again whenever the item, its rows or its attendees change;
// the countdown runs on no timer of its own.
class DatedHeaderSection : public DetailSection
{
    Q_OBJECT

public:
    DatedHeaderSection(const SectionInfo& info, DatedDetailState& state, QWidget* parent = nullptr);

    void load() override;

private:
    DatedDetailState& m_state;
    QHBoxLayout* m_figures;
    TintedChip* m_chip;
    QLabel* m_countdown;
};
