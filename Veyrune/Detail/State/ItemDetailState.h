#pragma once

#include "AppLinksState.h"
#include "DescriptionDraft.h"
#include "DetailState.h"
#include "HeaderState.h"
#include "ItemApps.h"
#include "ItemAppsOf.h"
#include "ItemLinks.h"
#include "ItemLinksOf.h"
#include "LevelDraft.h"
#include "LinkChipsState.h"
#include "NotificationPickerState.h"
#include "PartnerPanel.h"
#include "PlanDates.h"
#include "RepeatState.h"
#include "SectionVisibility.h"
#include "ShortcutLink.h"
#include "StatusChoice.h"
#include "StepListState.h"
#include "TargetDurationDraft.h"
#include "TimeOfDayDraft.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalTag.h"

class LocalOdyssey;

// The state of one item's detail screen, whatever its kind: the section
// states the kind's section list names, over the adapters of the kind's
// family, and the wiring every kind shares. A kind's screen state derives
// from it and adds only what its kind does differently (the goal's next
// occurrence, units done elsewhere …).
//
// - Loading: every section state takes the item's values when the screen
//   comes into view (load()), whichever sections are shown; loading writes
//   nothing.
// - Shared wiring: new categories and tags are uploaded, deleted ones are
//   deleted on the server first (and then leave every kind's links); a
//   small category catalog asks for a full sync; a nudge marks the item
//   changed; the status handler (while the status card's switch is on)
//   saves this screen's own status change again and calls statusCompleted()
//   when the item becomes "done", made here or pulled; datesMoved() runs after
//   the start, target or time of day moved here.
// - The title, the odyssey menu and "Assign Team" work alike for every kind.
class ItemDetailState : public DetailState
{
    Q_OBJECT

public:
    // What a kind's screen state gives: its family's adapters.
    struct Parts
    {
        Lookup lookup;
        std::unique_ptr<ItemLinks> categories;
        std::unique_ptr<ItemLinks> tags;
        // None for a kind without linked applications.
        std::unique_ptr<ItemApps> apps;
        // None for a kind without partners.
        std::unique_ptr<PartnerService> partners;
        // The kind's name in an odyssey's member list; empty when it joins none.
        QString odysseyItemType;
    };

    // The parts of family F's item `itemId`; partners as given.
    template <typename Family>
    static Parts partsOf(AppEnvironment& env, QUuid itemId, std::unique_ptr<PartnerService> partners);

    ItemDetailState(AppEnvironment& env, ItemKind kind, QUuid itemId, Parts parts, QObject* parent = nullptr);
    ~ItemDetailState() override;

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
    LinkChipsState& categories() { return *m_categories; }
    LinkChipsState& tags() { return *m_tags; }
    // Only for kinds that have them.
    PartnerPanel* partners() { return m_partners.get(); }
    AppLinksState* apps() { return m_apps.get(); }
    StepListState& steps() { return m_steps; }
    ShortcutLink& shortcut() { return m_shortcut; }
    // The signed-in user's reminder of the item; none for a kind without
    // reminders. Its record is made once the notifications card is shown.
    NotificationPickerState* notifications() { return m_notifications.get(); }

    // The screen's title: the item's title, "Untitled <Kind>" when it is empty.
    QString navigationTitle();
    // The title sheet's Save: the text as given, also blank.
    void saveTitle(const QString& title);

    // The toolbar's "Open Apps": the kind has applications, their section is
    // shown and there are some. A kind may narrow it.
    virtual bool showsOpenApps();

    // "Assign Team" in the partners' card: only the item's owner hands teams
    // to it, not someone it is shared with.
    bool canAssignTeam();

    // The odyssey menu: the odysseys not started or in progress, the one the
    // item is in, joining one (leaving any other) and leaving it. A kind that
    // joins none has an empty menu.
    bool joinsOdysseys() const { return !m_odysseyItemType.isEmpty(); }
    QList<LocalOdyssey*> availableOdysseys();
    LocalOdyssey* currentOdyssey();
    std::optional<QUuid> currentOdysseyId();
    void addToOdyssey(const QUuid& odysseyId);
    void removeFromOdyssey();

    // The status change handler: runs after every change of the stored
    // status while the status card's switch is on.
    void statusChanged(const QString& status);

Q_SIGNALS:
    void message(QString text);

protected:
    // Takes the item's values into every section state (the screen came into view).
    virtual void load();
    // The item became "done" (here or by a pull) while the status card is shown.
    virtual void statusCompleted() { }
    // The start, target or time of day moved on this screen.
    virtual void datesMoved() { }

private:
    void wireShared();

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
    std::unique_ptr<LinkChipsState> m_categories;
    std::unique_ptr<LinkChipsState> m_tags;
    std::unique_ptr<PartnerPanel> m_partners;
    StepListState m_steps;
    std::unique_ptr<AppLinksState> m_apps;
    ShortcutLink m_shortcut;
    std::unique_ptr<NotificationPickerState> m_notifications;
    QString m_odysseyItemType;
    QString m_previousStatus = QStringLiteral("todo");
};

template <typename Family>
ItemDetailState::Parts ItemDetailState::partsOf(
    AppEnvironment& env, QUuid itemId, std::unique_ptr<PartnerService> partners)
{
    ModelContext& context = DetailState::contextOf(env);
    const QUuid user = DetailState::userOf(env).value_or(QUuid());
    Parts parts { lookupOf<typename Family::Item>(Family::kind),
        std::make_unique<ItemLinksOf<typename Family::CategoryLink, LocalCategory>>(context, itemId, user),
        std::make_unique<ItemLinksOf<typename Family::TagLink, LocalTag>>(context, itemId, user), nullptr,
        std::move(partners), Family::odysseyItemType.toString() };
    if constexpr (!std::is_void_v<typename Family::App>)
        parts.apps = std::make_unique<ItemAppsOf<Family>>(context, itemId, user);
    return parts;
}
