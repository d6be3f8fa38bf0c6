#pragma once

#include "AppLinksState.h"
#include "DescriptionDraft.h"
#include "DetailSections.h"
#include "DetailState.h"
#include "HeaderState.h"
#include "ItemApps.h"
#include "ItemAppsOf.h"
#include "ItemLinks.h"
#include "ItemLinksOf.h"
#include "ItemOccurrences.h"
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
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemRef.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalTag.h"

class LocalOdyssey;
class LocalOdysseyItem;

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
// - Shared rules: a recurring item of a kind that repeats as new items is
//   followed by its next occurrence once done; a unit of its target done
//   elsewhere (the tray, the sidebar's toolbar), or one of its steps, is
//   recorded; the header's time worked sums the timer's sessions of the
//   item.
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
        // Makes the item's next occurrence (unsaved) and answers its id;
        // none for a kind that does not repeat as new items.
        std::function<std::optional<QUuid>(DetailItem&, const RepeatRule&, const ItemOccurrences::Next&)>
            makeOccurrence;
        // Stores a finished session of work on the item; none for a kind the timer does not log.
        std::function<Result<void>(DetailItem&, qint64)> logSession;
        // The timer sessions' column that names the item; empty for a kind the timer never times.
        QString timerColumn;
        // The backend's sums of the item's sessions from every device are kept.
        bool cloudTimes = false;
        // "Open Apps" only for an item whose target counts days, weeks,
        // months or a custom unit.
        bool openAppsForLongUnits = false;
        // Whose view of the item the screen is, which picks its section list.
        DetailSections::View view = DetailSections::View::own;
    };

    // The parts of family F's item `itemId`; partners as given.
    template <typename Family>
    static Parts partsOf(AppEnvironment& env, QUuid itemId, std::unique_ptr<PartnerService> partners);

    ItemDetailState(AppEnvironment& env, ItemKind kind, QUuid itemId, Parts parts, QObject* parent = nullptr);
    static TimerControl& timersOf(AppEnvironment& env);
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

    // The screen's title: the item's title, `untitled()` when it is empty.
    QString navigationTitle();
    // "Untitled <Kind>"; a kind may word it its own way.
    virtual QString untitled() const;
    // The title sheet's Save: the text as given, also blank.
    // Whether the write stood.
    bool saveTitle(const QString& title);

    // The toolbar's "Open Apps": the kind has applications, their section is
    // shown and there are some, and the target's unit allows it where the
    // kind says so. A kind may narrow it.
    virtual bool showsOpenApps();
    // Its words, "Open Apps"; a screen may word it its own way.
    virtual QString openAppsLabel() const;
    // Its help text: "Open all apps for this <kind>"; a kind may word it its own way.
    virtual QString openAppsHelp() const;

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

    // A unit of the item's target done elsewhere (the tray, the sidebar's
    // toolbar): a session of one unit's length, or the amount sheet for a
    // custom unit (recordOwnUnit). A step done elsewhere is ticked when it is
    // one of the item's.
    void recordUnitCompletion(const ItemRef& completed);
    void recordOwnUnit();
    void completeStep(const QUuid& stepId);
    // The amount sheet's answer; false (with a message) when it is no whole
    // number of 1 or more, or too large to count.
    bool submitUnitAmount(const QString& text);

Q_SIGNALS:
    void message(QString text);
    // Asks for the amount of a custom unit ("pages").
    void unitAmountRequested(QString unit);
    void nextOccurrenceCreated(QUuid itemId);

protected:
    // Takes the item's values into every section state (the screen came into view).
    virtual void load();
    // The item became "done" (here or by a pull) while the status card is
    // shown: makes its next occurrence when it has one. A kind may add to it.
    virtual void statusCompleted();
    // The start, target or time of day moved on this screen.
    virtual void datesMoved() { }

private:
    QList<LocalOdysseyItem*> ownMemberships();
    void wireShared();
    void makeNextOccurrence();
    bool logUnits(qint64 count);
    std::optional<HeaderState::TimeWorked> timeWorked();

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
    decltype(Parts::makeOccurrence) m_makeOccurrence;
    decltype(Parts::logSession) m_logSession;
    QString m_timerColumn;
    bool m_cloudTimes;
    bool m_openAppsForLongUnits;
    QString m_previousStatus = QStringLiteral("todo");
};

template <typename Family>
ItemDetailState::Parts ItemDetailState::partsOf(
    AppEnvironment& env, QUuid itemId, std::unique_ptr<PartnerService> partners)
{
    ModelContext& context = DetailState::contextOf(env);
    const QUuid user = DetailState::userOf(env).value_or(QUuid());
    Parts parts;
    parts.lookup = lookupOf<typename Family::Item>(Family::kind);
    parts.categories = std::make_unique<ItemLinksOf<Family, LocalCategory>>(context, itemId, user);
    parts.tags = std::make_unique<ItemLinksOf<Family, LocalTag>>(context, itemId, user);
    parts.partners = std::move(partners);
    parts.odysseyItemType = Family::odysseyItemType.toString();
    if constexpr (!std::is_void_v<typename Family::App>)
        parts.apps = std::make_unique<ItemAppsOf<Family>>(context, itemId, user);
    using Item = typename Family::Item;
    const auto model = [](DetailItem& item) -> Item& { return static_cast<Item&>(item.model()); };
    if constexpr (DetailKindRules<Family::kind>::repeatsAsNewItems)
        parts.makeOccurrence = [&context, user, model](DetailItem& item, const RepeatRule& rule,
                                   const ItemOccurrences::Next& next) -> std::optional<QUuid> {
            Item* made = ItemOccurrences::create<Family>(context, model(item), rule, next, user);
            return made ? std::optional<QUuid>(made->localId()) : std::nullopt;
        };
    if constexpr (requires(TimerControl & timers, Item & item) { timers.logCompletedSession(item, 1); })
        parts.logSession = [&timers = timersOf(env), model](DetailItem& item, qint64 seconds) {
            return timers.logCompletedSession(model(item), seconds);
        };
    if constexpr (!std::is_void_v<typename Family::TimerSession>)
        parts.timerColumn = Family::timerColumn.toString();
    parts.cloudTimes = DetailKindRules<Family::kind>::cloudTimes;
    parts.openAppsForLongUnits = DetailKindRules<Family::kind>::openAppsForLongUnits;
    return parts;
}
