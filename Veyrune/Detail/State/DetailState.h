#pragma once

#include "DetailItem.h"
#include "DetailItemOf.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Foundation/Result.h"
#include "Veyrune/Platform/Persistence/ObservationRegistrar.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct AppEnvironment;
class LaunchApprovals;
struct LinkedApp;
class ModelContext;

// The state every detail screen keeps of the item it shows, whatever its kind.
//
// - The item is looked up again by id whenever it is used (item()), so work
//   that resumes later (a debounced write, the answer of a server call) finds
//   it gone, deleted or replaced instead of touching a stale object.
// - An edit from the screen goes through edit(): the section changes the
//   item, the item is stamped (updatedAt now, pending) and the store is saved
//   through the program's one write path (StoreWrite): a failed save rolls the
//   store back to its last saved state and is reported through saveFailed();
//   a successful one requests an unforced sync.
// - Watchers (watch()) hear when a value of the item changes, whoever changed
//   it: this screen, a sync pull or another screen. isOwnWrite() tells a
//   watcher whether the change came from this screen's own edit.
//
// Making another kind's screen (task, event, appointment, habit, odyssey,
// reminder, a participant's view): its state derives from ItemDetailState
// over its family's parts (ItemDetailState::partsOf<ItemFamily<kind>>), which
// makes the shared section states and wires what every kind shares; it adds
// only what its kind does differently. Its widget derives from
// DetailScreenHost and builds the kind's section list (DetailSections) with
// one factory per name. The README's "How another kind's screen is made"
// walks through it; GoalDetailState and GoalDetail are the full example.
class DetailState : public QObject
{
    Q_OBJECT

public:
    // Finds the item's face by id; nullptr when there is none.
    using Lookup = std::function<std::unique_ptr<DetailItem>(ModelContext&, const QUuid&)>;

    DetailState(AppEnvironment& env, ItemKind kind, QUuid itemId, Lookup lookup, QObject* parent = nullptr);
    ~DetailState() override;

    // A state over one model type: items of type M, looked up by localId.
    template <typename M>
    static Lookup lookupOf(ItemKind kind);

    // The environment's store and signed-in user, for adapters made before the state.
    static ModelContext& contextOf(AppEnvironment& env);
    static std::optional<QUuid> userOf(AppEnvironment& env);

    AppEnvironment& env() const { return m_env; }
    ModelContext& context() const;
    ItemKind kind() const { return m_kind; }
    QUuid itemId() const { return m_itemId; }

    // The item as stored now; nullptr once it is gone or deleted.
    DetailItem* item();

    // An edit made on the screen: `change` runs on the item, then the item is
    // stamped, saved and a sync requested. False when the item is gone or the
    // save failed (the store is then back at its last save).
    bool edit(const std::function<void(DetailItem&)>& change);
    // The same, stamped and saved, but waiting for the next sync something
    // else asks for rather than asking for one.
    bool editForNextSync(const std::function<void(DetailItem&)>& change);
    // The same without stamping the item, for edits whose own rows carry the
    // change (a step, a link, a reminder) and that stamp what they changed.
    bool editRows(const std::function<void(DetailItem&)>& change);
    // Runs `change` as this screen's own write without saving (guards that
    // save on their own, loads that must not look like outside changes).
    void writeOwn(const std::function<void()>& change);
    // writeOwn(), then save() (the changes made so far when `change` is
    // empty): false when the save failed, which saveFailed() has reported.
    bool store(const std::function<void()>& change = {});
    // True inside writeOwn()/edit(), and while watchers hear of changes that
    // came from them alone.
    bool isOwnWrite() const { return m_ownWrites > 0 || m_deliveringOwn; }

    // While storeChanged() is delivered: whether the store saved (false: rolled back).
    bool storeSaved() const { return m_storeSaved; }

    // Saves the store; on failure it is rolled back and saveFailed() is
    // emitted, on success an unforced sync is requested.
    Result<void> save();

    // The signed-in user's id; none when signed out.
    std::optional<QUuid> signedInUser() const;
    // Whether the signed-in user may change the item: its owner, or a partner
    // of a shared item with an editing role.
    bool canEdit();
    // Whether the application or shortcut may run for this item: always for
    // the user's own item; for one someone else shares, once the local user
    // has allowed it (an application as the installed entry that runs).
    QCoro::Task<bool> mayLaunchApp(LaunchApprovals& approvals, LinkedApp app);
    QCoro::Task<bool> mayRunShortcut(LaunchApprovals& approvals, QString name);

    // Calls `onChange` with the new value each time `read` gives a different
    // value after writes to the item; never for the value it starts with.
    // Watchers run once the write at hand is over (on the next turn of the
    // event loop), never in the middle of a pull's writes or of an edit.
    template <typename T>
    void watch(std::function<T(DetailItem&)> read, std::function<void(const T&)> onChange);

Q_SIGNALS:
    // Any value of the item was written (by anyone); read what you show again.
    void itemWritten();
    // The store saved or rolled back; rows hanging off the item may differ.
    void storeChanged();
    // The item is no longer there (deleted here, by a pull or elsewhere).
    void itemGone();
    void saveFailed(QString message);

private:
    // A written save as the screen hears of it: a failure reported through saveFailed().
    Result<void> told(const Written& written);
    struct Watcher
    {
        std::function<bool()> changed;
    };

    void observe(PersistentModel& model);
    void itemWasWritten();
    void runWatchers();
    void checkGone();

    AppEnvironment& m_env;
    ItemKind m_kind;
    QUuid m_itemId;
    Lookup m_lookup;
    StoreWrite m_writer;
    StoreWrite m_quietWriter;
    std::unique_ptr<DetailItem> m_item;
    PersistentModel* m_observed = nullptr;
    ObservationHandle m_observation;
    std::vector<Watcher> m_watchers;
    int m_ownWrites = 0;
    bool m_storeSaved = false;
    bool m_runScheduled = false;
    bool m_batchOwn = false;
    bool m_batchOutside = false;
    bool m_deliveringOwn = false;
    bool m_gone = false;
};

template <typename M>
DetailState::Lookup DetailState::lookupOf(ItemKind kind)
{
    return [kind](ModelContext& context, const QUuid& id) -> std::unique_ptr<DetailItem> {
        auto found = context.fetchUnique<M>(id);
        if (!found || !*found)
            return nullptr;
        return std::make_unique<DetailItemOf<M>>(**found, kind);
    };
}

template <typename T>
void DetailState::watch(std::function<T(DetailItem&)> read, std::function<void(const T&)> onChange)
{
    DetailItem* current = item();
    auto last = std::make_shared<std::optional<T>>(current ? std::optional<T>(read(*current)) : std::nullopt);
    m_watchers.push_back({ [this, read = std::move(read), onChange = std::move(onChange), last] {
        DetailItem* now = item();
        if (!now)
            return false;
        T value = read(*now);
        if (*last && **last == value)
            return false;
        *last = value;
        onChange(value);
        return true;
    } });
}
