#pragma once

#include "GoalReminderState.h"

#include "Veyrune/Detail/State/AppLinksState.h"
#include "Veyrune/Detail/State/DescriptionDraft.h"
#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/HeaderState.h"
#include "Veyrune/Detail/State/LevelDraft.h"
#include "Veyrune/Detail/State/LinkChipsState.h"
#include "Veyrune/Detail/State/PartnerPanel.h"
#include "Veyrune/Detail/State/PlanDates.h"
#include "Veyrune/Detail/State/RepeatState.h"
#include "Veyrune/Detail/State/SectionVisibility.h"
#include "Veyrune/Detail/State/ShortcutLink.h"
#include "Veyrune/Detail/State/StatusChoice.h"
#include "Veyrune/Detail/State/StepListState.h"
#include "Veyrune/Detail/State/TargetDurationDraft.h"
#include "Veyrune/Detail/State/TimeOfDayDraft.h"

class LocalGoal;
class LocalOdyssey;

// The goal detail screen's state and rules, without widgets: the shared
// section states over the goal, wired with what only goals have.
//
// Everything is loaded from the goal when the state is made (the screen comes
// into view), whichever sections are shown, and loading writes nothing. The
// screen-wide watchers run whoever changes the goal: a status that becomes
// "done" advances a recurring goal to its next occurrence (once per place of
// its series), and the goal's date and time-of-day changes made here work out
// the user's reminder again. Pending delayed writes are flushed when the
// state goes.
class GoalDetailState : public DetailState
{
    Q_OBJECT

public:
    // partners: the accountability section's server side; the goal partner
    // calls over the environment's client when none is given.
    GoalDetailState(AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners = {},
        QObject* parent = nullptr);
    ~GoalDetailState() override;

    LocalGoal* goal();

    SectionVisibility& sections() { return m_sections; }
    HeaderState& header() { return m_header; }
    DescriptionDraft& description() { return m_description; }
    StatusChoice& status() { return m_status; }
    LevelDraft& priority() { return m_priority; }
    LevelDraft& difficulty() { return m_difficulty; }
    PlanDates& dates() { return m_dates; }
    TimeOfDayDraft& timeOfDay() { return m_timeOfDay; }
    TargetDurationDraft& targetDuration() { return m_targetDuration; }
    RepeatState& repeats() { return m_repeats; }
    GoalReminderState& reminder() { return m_reminder; }
    LinkChipsState& categories() { return *m_categories; }
    LinkChipsState& tags() { return *m_tags; }
    PartnerPanel& partners() { return *m_partners; }
    StepListState& steps() { return m_steps; }
    AppLinksState& apps() { return *m_apps; }
    ShortcutLink& shortcut() { return m_shortcut; }

    // The pane's title: the goal's title, "Untitled Goal" when it is empty.
    QString navigationTitle();
    // The title sheet's Save: the text as given, also blank.
    void saveTitle(const QString& title);

    // The toolbar's "Open Apps": there are linked applications, their
    // section is shown, and the goal counts days, weeks, months or a custom unit.
    bool showsOpenApps();

    // "Assign Team" in the accountability card: only the goal's owner hands
    // teams to it, not someone it is shared with.
    bool canAssignTeam();

    // The odyssey menu.
    QList<LocalOdyssey*> availableOdysseys();
    LocalOdyssey* currentOdyssey();
    std::optional<QUuid> currentOdysseyId();
    void addToOdyssey(const QUuid& odysseyId);
    void removeFromOdyssey();

    // A unit of the goal's target done elsewhere ("RecordUnitCompletion"):
    // a session of one unit's length, the amount sheet for a custom unit, or
    // one of its steps ticked.
    void recordUnitCompletion(const QVariantMap& userInfo);
    // The amount sheet's answer; false (with a message) when it is no whole
    // number of 1 or more, or too large to count.
    bool submitUnitAmount(const QString& text);

    // "goal." + the goal's upper-case id + group + name.
    static QString settingsKey(const QUuid& goalId, const QString& group, const QString& name);

    // The status change handler: runs after every change of the stored
    // status while the status card's switch is on. A completion, made here or
    // pulled, advances a recurring goal; only this screen's own change is
    // stamped and synced again.
    void statusChanged(const QString& status);

Q_SIGNALS:
    // Asks for the amount of a custom unit ("pages").
    void unitAmountRequested(QString unit);
    void message(QString text);
    void nextOccurrenceCreated(QUuid goalId);

private:
    void load();
    void wireSections();
    void advanceRecurringGoal();
    std::optional<HeaderState::TimeWorked> timeWorked();
    bool logUnits(qint64 count);

    SectionVisibility m_sections;
    HeaderState m_header;
    DescriptionDraft m_description;
    StatusChoice m_status;
    LevelDraft m_priority;
    LevelDraft m_difficulty;
    PlanDates m_dates;
    TimeOfDayDraft m_timeOfDay;
    TargetDurationDraft m_targetDuration;
    RepeatState m_repeats;
    GoalReminderState m_reminder;
    std::unique_ptr<LinkChipsState> m_categories;
    std::unique_ptr<LinkChipsState> m_tags;
    std::unique_ptr<PartnerPanel> m_partners;
    StepListState m_steps;
    std::unique_ptr<AppLinksState> m_apps;
    ShortcutLink m_shortcut;
    QString m_previousStatus = QStringLiteral("todo");
};
