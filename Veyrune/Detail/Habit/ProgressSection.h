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
    // A figure over its caption; a screen reader hears both as one.
    struct Figure
    {
        QLabel* label;
        QString caption;
    };

    Figure addFigure(int column, const QString& caption, const QString& objectName);
    static void show(const Figure& figure, qint64 value);
    void showColumn(int column, bool shown);

    HabitDetailState& m_state;
    QGridLayout* m_grid;
    Figure m_current;
    Figure m_longest;
    Figure m_total;
    Figure m_remaining;
    Figure m_slips;
};
