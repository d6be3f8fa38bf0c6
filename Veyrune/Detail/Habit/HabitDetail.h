#pragma once

#include "Veyrune/Detail/Sections/DetailScreenHost.h"

#include <QUuid>

#include <memory>

class HabitDetailState;
class PartnerService;

// The detail pane of one habit: the shared screen host over
// HabitDetailState with the habit's sections in its list's order, each
// shown while its "profile.showHabit…" switch is on. The toolbar adds the
// habit's tracking summary and its notes; Paused opens the pause sheet.
class HabitDetail : public DetailScreenHost
{
    Q_OBJECT

public:
    HabitDetail(AppEnvironment& env, QUuid habitId, QWidget* parent = nullptr);
    // With the accountability section's server side given (tests, the gallery).
    HabitDetail(AppEnvironment& env, QUuid habitId, std::unique_ptr<PartnerService> partners,
        QWidget* parent = nullptr);

    HabitDetailState& state();

Q_SIGNALS:
    void notesRequested();

private:
    void buildSections();
    void askForPause();
    void showTracking();
};
