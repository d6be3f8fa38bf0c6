#pragma once

#include "DetailSection.h"

class ToggleSwitch;
class QLabel;
class RecurrencePatternPicker;
class RepeatState;

// The repeats card: a switch, the recurrence editor while it is on, and the
// rule read back in one line.
class RepeatSection : public DetailSection
{
    Q_OBJECT

public:
    RepeatSection(const SectionInfo& info, RepeatState& state, QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    RecurrencePatternPicker& picker();

    RepeatState& m_state;
    ToggleSwitch* m_switch;
    RecurrencePatternPicker* m_picker = nullptr;
    QLabel* m_summary;
};
