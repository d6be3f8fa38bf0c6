#pragma once

#include "Veyrune/Detail/Sections/DetailScreenOf.h"
#include "Veyrune/Detail/State/PartnerService.h"

#include <QUuid>

#include <memory>

class HabitDetailState;

// The detail pane of one habit: the shared screen host over
// HabitDetailState with the habit's sections in its list's order, each
// shown while its "profile.showHabit…" switch is on. The toolbar adds the
// habit's tracking summary and its notes; Paused opens the pause sheet.
class HabitDetail : public DetailScreenOf<HabitDetailState>
{
    Q_OBJECT

public:
    // The accountability section's server side is the backend's when none is given (tests give their own).
    HabitDetail(AppEnvironment& env, QUuid habitId, std::unique_ptr<PartnerService> partners = {},
        QWidget* parent = nullptr);

Q_SIGNALS:
    void notesRequested();

private:
    void buildSections();
    void askForPause();
    void showTracking();
};
