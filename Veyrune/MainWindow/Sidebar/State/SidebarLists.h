#pragma once

#include "CardContent.h"
#include "MergedRows.h"
#include "SidebarCards.h"
#include "SidebarInputs.h"
#include "SidebarSection.h"

#include "Veyrune/MainWindow/Lists/CombinedList.h"
#include "Veyrune/MainWindow/Lists/GoalLists.h"
#include "Veyrune/MainWindow/Lists/SidebarViewType.h"
#include "Veyrune/MainWindow/Lists/SortModes.h"
#include "Veyrune/MainWindow/Lists/UnreadNotes.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class LocalHabit;
class LocalHabitLog;
class MainWindowQueries;
class MainWindowSettings;
class MainWindowState;

// The sidebar's lists as the main window computes them: every read starts
// from the live queries, the window's state and the settings, reads the clock
// once and keeps nothing. changed() says when any input moved (coalesced to
// one notice per turn of the event loop); the owner calls refresh() when the
// window's state changes.
class SidebarLists : public QObject
{
    Q_OBJECT

public:
    using CurrentUser = std::function<std::optional<QUuid>()>;
    using Inputs = std::function<SidebarInputs()>;

    SidebarLists(MainWindowQueries& queries, MainWindowSettings& settings, Inputs inputs,
        CurrentUser currentUser, QObject* parent = nullptr);
    // Over the window's queries, settings, state and signed-in user.
    explicit SidebarLists(MainWindowState& state, QObject* parent = nullptr);

    MainWindowQueries& queries() const { return m_queries; }

    // The signed-in user's participant settings of a goal.
    const LocalParticipantSettings* participantSettings(const LocalGoal& goal);

    // The lists of the `needed` kinds in the modes the current view gives them.
    KindLists kindLists(const QSet<ItemKind>& needed);
    // The mixed list of the "All" view.
    QList<CombinedItem> combinedItems();
    // The list of `kind` as its own view shows it (the one new items are
    // ranked against): goals, tasks, events, appointments or habits.
    QList<CombinedItem> ownList(ItemKind kind);
    // The sections of the view the sidebar shows; none for the calendar.
    QList<SidebarSection> sections();
    QList<UnreadNoteItem> unreadNotes();
    // How many notes unreadNotes() lists, counted by the store (kept until the notes may
    // differ): the badge asks at every change of the selection. A note whose item is not
    // stored at all (its item not synced yet) counts here though the list leaves it out.
    qsizetype unreadNoteCount();
    // What the item's card row shows now: the card its kind registered, else the sidebar's own.
    CardContent cardOf(const CombinedItem& item);
    // The cards registered by the kinds' own screens; none: the sidebar's own for every kind.
    void setCards(std::shared_ptr<const SidebarCards> cards);
    QList<SidebarViewType> visibleViews() const;
    // From how many rows on a view's lists are read from the store a window at
    // a time instead of whole.
    void setWindowedFrom(qsizetype rows) { m_windowedFrom = rows; }
    static constexpr qsizetype DefaultWindowedFrom = 5000;
    // How many rows a window reads from the store at once (fewer in tests, so that a
    // short list spans many reads).
    void setBlockRows(qsizetype rows)
    {
        m_blockRows = rows;
        m_windowedRead.reset();
    }
    std::optional<QUuid> currentUserId() const { return m_currentUser(); }

public Q_SLOTS:
    // Announces a change of every list (the window's state or the signed-in user changed).
    void refresh();

Q_SIGNALS:
    // The lists may differ now.
    void changed();
    // The unread notes may differ now: a note changed, or an item while a note was unseen.
    void unreadNotesChanged();
    // The rows stay, but their cards may read differently now.
    void cardsChanged();

private:
    // The habit's logs, by anyone.
    QList<LocalHabitLog*> habitLogs(const LocalHabit& habit);
    void scheduleChanged();
    QHash<QUuid, const LocalParticipantSettings*> participantIndex();
    GoalSortMode modeFor(const SidebarInputs& inputs, ItemKind kind) const;
    KindLists kindLists(const SidebarInputs& inputs, const QSet<ItemKind>& needed);
    QList<SidebarSection> goalSections(const SidebarInputs& inputs, const KindLists& lists);
    // The "All" view's list read from the store as it is shown, when its order and
    // filter are the store's to give and it is long; none otherwise.
    std::shared_ptr<MergedRows> windowedAll(const SidebarInputs& inputs);
    // The sources merged a block of `m_blockRows` at a time.
    std::shared_ptr<MergedRows> mergedFrom(std::vector<MergedRows::Source> sources) const;
    // A goals, tasks, habits, events or appointments view's own and shared lists: read whole,
    // or (long, in an order and filter the store gives) read from the store as they
    // are shown, the lists then empty.
    struct Windows
    {
        KindLists lists;
        std::shared_ptr<MergedRows> own;
        std::shared_ptr<MergedRows> shared;
    };
    // Defined for the goals, tasks, events and appointments (see SidebarListWindows.cpp).
    template <typename Family>
    Windows windowsOf(const SidebarInputs& inputs, Family);
    // The habits' lists keep the order the store gives them in every mode.
    Windows habitWindows(const SidebarInputs& inputs);
    // The reminders and odysseys views' lists read from the store as they are shown, when
    // the store gives their order and they are long; none otherwise.
    std::shared_ptr<MergedRows> reminderWindow();
    std::shared_ptr<MergedRows> odysseyWindow(const SidebarInputs& inputs);
    // `window`, or none when it is shorter than the lists read a window at a time.
    std::shared_ptr<MergedRows> longEnough(std::shared_ptr<MergedRows> window) const;
    QList<SidebarSection> readSections(const SidebarInputs& inputs);

    MainWindowQueries& m_queries;
    MainWindowSettings& m_settings;
    Inputs m_inputs;
    CurrentUser m_currentUser;
    bool m_changeScheduled = false;
    // The last read of the unread notes found a note not seen yet (whether or not its item is listed).
    bool m_unseenNotes = true;
    // What unreadNoteCount() counted, by the kind of item the notes are on: the unseen notes
    // of others, and those of them on removed items. Each is counted again once it may differ.
    struct UnreadCounts
    {
        std::optional<qsizetype> unseen;
        std::optional<qsizetype> onRemoved;
    };
    QHash<ItemKind, UnreadCounts> m_unreadCounts;
    std::shared_ptr<const SidebarCards> m_cards;
    qsizetype m_windowedFrom = DefaultWindowedFrom;
    qsizetype m_blockRows = MergedRows::DefaultBlockRows;
    // The last sections read a window at a time, and what they were read for: every list
    // of the window (the sidebar's, the detail column's) shows them, and each of their
    // counts walks an index. Forgotten at any change of the lists.
    struct WindowedRead
    {
        SidebarInputs inputs;
        QSet<ItemKind> shown;
        qsizetype windowedFrom = 0;
        QList<SidebarSection> sections;
    };
    std::optional<WindowedRead> m_windowedRead;
};
