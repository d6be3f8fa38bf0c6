#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"

#include <QList>

class AmountStepper;
class FocusTextBox;
class ThemeManager;
class UnstyledTextView;
class ToggleChip;
class QuickLogState;
class QHBoxLayout;

// The quick log card: five moods, the outcomes the habit offers (Slip only
// for a habit to reduce), a note, the value and "Log It".
class QuickLogSection : public DetailSection
{
    Q_OBJECT

public:
    QuickLogSection(
        const SectionInfo& info, QuickLogState& quickLog, ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;

private:
    void buildOutcomes();

    QuickLogState& m_quickLog;
    QList<ToggleChip*> m_moods;
    QHBoxLayout* m_outcomeRow;
    QList<ToggleChip*> m_outcomes;
    FocusTextBox* m_noteBox;
    UnstyledTextView* m_notes;
    AmountStepper* m_value;
};
