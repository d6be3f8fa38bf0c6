#pragma once

#include "DetailSection.h"

#include <QList>

class DetailState;
class QLabel;
class ToggleChip;
class PillChoice;
class StatusSelectionGlow;
class ThemeManager;

// The status card: the choice's options as capsules (Not Started, In
// Progress and Complete for most kinds), the one the stored value selects
// filled with its colour and, while in-focus effects are on, glowing in it;
// the choice's caption, when it has one, under them.
class StatusSection : public DetailSection
{
    Q_OBJECT

public:
    StatusSection(const SectionInfo& info, DetailState& state, PillChoice& choice, ThemeManager& theme,
        QWidget* parent = nullptr);

    // The room between the pills: 6 unless the screen gives its own.
    void setPillSpacing(int spacing);
    void load() override;
    StatusSelectionGlow* glow() const { return m_glow; }

private:
    PillChoice& m_choice;
    ThemeManager& m_theme;
    QList<ToggleChip*> m_buttons;
    QHBoxLayout* m_row;
    StatusSelectionGlow* m_glow;
    QLabel* m_caption;
};
