#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"

class HabitDetailState;
class QVBoxLayout;

// The history card: the habit's seven latest logs, newest first, each with
// whether it was done, its day, its value and a Slip mark; "No logs yet"
// without any.
class HistorySection : public DetailSection
{
    Q_OBJECT

public:
    HistorySection(const SectionInfo& info, HabitDetailState& state, QWidget* parent = nullptr);

    void load() override;

private:
    HabitDetailState& m_state;
    QVBoxLayout* m_rows;
    // Whether the rows hold "No logs yet" rather than logs.
    bool m_showsEmpty = false;
};
