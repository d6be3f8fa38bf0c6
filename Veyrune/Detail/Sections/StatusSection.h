#pragma once

#include "DetailSection.h"

#include <QList>

class DetailState;
class QPushButton;
class StatusChoice;
class StatusSelectionGlow;
class ThemeManager;

// The status card: Not Started, In Progress and Complete as capsules, the
// one the stored status selects filled with its colour and, while in-focus
// effects are on, glowing in it.
class StatusSection : public DetailSection
{
    Q_OBJECT

public:
    StatusSection(const SectionInfo& info, DetailState& state, StatusChoice& choice, ThemeManager& theme,
        QWidget* parent = nullptr);

    void load() override;
    StatusSelectionGlow* glow() const { return m_glow; }

private:
    StatusChoice& m_choice;
    ThemeManager& m_theme;
    QList<QPushButton*> m_buttons;
    StatusSelectionGlow* m_glow;
};
