#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"

class HabitDetailState;
class QGridLayout;
class QLabel;

// The progress card: the current and longest streak, the completed logs,
// what is left of the target in the running period (green for a habit to
// build, red for one to reduce) and, for a habit to reduce, its slips.
class ProgressSection : public DetailSection
{
    Q_OBJECT

public:
    ProgressSection(const SectionInfo& info, HabitDetailState& state, QWidget* parent = nullptr);

    void load() override;

private:
    QLabel* addFigure(int column, const QString& caption, const QString& objectName);
    // A figure with its caption.
    void showColumn(int column, bool shown);

    HabitDetailState& m_state;
    QGridLayout* m_grid;
    QLabel* m_current;
    QLabel* m_longest;
    QLabel* m_total;
    QLabel* m_remaining;
    QLabel* m_slips;
};
