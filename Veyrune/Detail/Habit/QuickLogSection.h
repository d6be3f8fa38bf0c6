#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"

#include <QList>

class AmountStepper;
class RotatingGlowView;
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOutcomes();
    // The note's box: its fill and glow while the note has the focus and the in-focus effects are on.
    void showFocusLook();
    bool focusEffectsOn() const;

    QuickLogState& m_quickLog;
    ThemeManager& m_theme;
    QList<ToggleChip*> m_moods;
    QHBoxLayout* m_outcomeRow;
    QList<ToggleChip*> m_outcomes;
    QWidget* m_noteBox;
    UnstyledTextView* m_notes;
    RotatingGlowView* m_glow;
    bool m_notesFocused = false;
    AmountStepper* m_value;
};
