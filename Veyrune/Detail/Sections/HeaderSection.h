#pragma once

#include "DetailSection.h"

class HeaderState;
class QLabel;
class QProgressBar;
class ThemeManager;

// The header card: steps done of all (or "No steps yet"), the time worked
// today and in total where the kind tracks it, and how far the due date is.
class HeaderSection : public DetailSection
{
    Q_OBJECT

public:
    // A task's card sets its counts beside the bar and keeps the due block
    // apart from the time worked; a goal's sets the counts under a faded bar;
    // a participant's view of a shared goal lays it out as a task's, with the
    // due date under its heading.
    enum class Look { byKind, participantGoal };

    HeaderSection(const SectionInfo& info, HeaderState& state, ThemeManager& theme, Look look = Look::byKind,
        QWidget* parent = nullptr);

    void load() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // The "timer" and "calendar" marks in the text colour, again after a palette change.
    void drawSymbols();

    HeaderState& m_state;
    ThemeManager& m_theme;
    QProgressBar* m_progress;
    QLabel* m_progressText;
    QWidget* m_timeWorked;
    QLabel* m_today;
    QLabel* m_total;
    QWidget* m_due;
    QLabel* m_dueText;
    QLabel* m_timerSymbol;
    QLabel* m_calendarSymbol;
    // The goal's bar is drawn at 40 %.
    bool m_fadedBar = false;
};
