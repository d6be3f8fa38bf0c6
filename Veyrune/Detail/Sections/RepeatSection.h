#pragma once

#include "CountedRepeatEditor.h"
#include "DetailSection.h"

#include "Veyrune/Models/RepeatRule.h"

#include <functional>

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

    // How the count reads, where the item keeps it: "every" N periods or N
    // times per period ("timesPer"), offered as a menu beside the count in a
    // short editor of count, period and weekdays.
    using Modes = CountedRepeatEditor::Mode;
    void offerModes(Modes modes);

private:
    RecurrencePatternPicker& picker();

    RepeatState& m_state;
    ToggleSwitch* m_switch;
    RecurrencePatternPicker* m_picker = nullptr;
    QLabel* m_summary;
    // A reminder's card leaves the rule in words to its editor.
    bool m_showsSummary;
    RepeatRule::Wording m_wording;
    Modes m_modes;
    CountedRepeatEditor* m_counted = nullptr;
};
