#pragma once

#include "DetailSection.h"

class MenuChip;
class ToggleSwitch;
class QLabel;
class QLineEdit;
class QToolButton;
class TargetDurationDraft;

// The target-duration card: a switch, then the amount with its stepper (a
// plus over a minus beside it, on one patch), the unit's menu, a custom
// unit's name, the period's menu, and the target read back in words.
class TargetDurationSection : public DetailSection
{
    Q_OBJECT

public:
    TargetDurationSection(const SectionInfo& info, TargetDurationDraft& draft, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    // The amount is shown, not typed: only the plus and the minus move it.
    void stepAmountOnly();
    // The amount's row and the words under it stand at the card's trailing edge.
    void alignToTrailingEdge();
    // The amount's box is a pill like the menus beside it, its amount at their size.
    void standOnPill();

private:
    TargetDurationDraft& m_draft;
    ToggleSwitch* m_switch;
    QWidget* m_controls;
    QWidget* m_stepper = nullptr;
    QLineEdit* m_value;
    QToolButton* m_plus;
    QToolButton* m_minus;
    MenuChip* m_unit;
    QLineEdit* m_customUnit;
    MenuChip* m_per;
    QLabel* m_summary;
};
