#pragma once

#include "Veyrune/Models/HabitType.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Models/RepeatRule.h"
#include "Veyrune/Platform/Foundation/Result.h"
#include "Veyrune/Scheduling/Language/ScheduleIntent.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

struct AppEnvironment;
class MainWindowSettings;
class PersistentModel;
class Written;
struct NewItem;

// The creation button's menu of kinds, the sheet it opens, the values typed
// into that sheet, and what a save creates from them. Main thread only.
class Creation : public QObject
{
    Q_OBJECT

public:
    // The new reminder's values, as its sheet edits them: its repeat rule is
    // off until switched on, and then every day until changed.
    struct ReminderEntry
    {
        static RepeatRule dailyRule()
        {
            RepeatRule rule;
            rule.per = DurationPer::day;
            return rule;
        }

        QDateTime date;
        // Until the user picks a date, each sheet opens at the moment it opens.
        bool dateChosen = false;
        QString location;
        RepeatRule repeat = dailyRule();
        int priority = 5;
        bool earlyNotificationEnabled = false;
        int earlyNotificationMinutes = 15;
    };

    // What the sheets edit. It outlives a cancelled sheet, so text typed
    // there is back when a sheet opens again.
    struct Entry
    {
        QString title;
        QString desc;
        std::optional<QDateTime> startDate;
        std::optional<QDateTime> endDate;
        HabitType habitType = HabitType::positive;
        ReminderEntry reminder;
    };

    // Ranks a new item of the kind at the end of the order its list shows now.
    using Placement = std::function<void(ItemKind kind, PersistentModel& item)>;

    Creation(AppEnvironment& env, const MainWindowSettings& settings, Placement placeAtEnd,
        QObject* parent = nullptr);

    // ---- the button and its menu
    bool isMenuOpen() const { return m_menuOpen; }
    void toggleMenu();
    void closeMenu();
    bool buttonVisible() const;
    // The detail column shows notes, which hide the button.
    void setNotesShown(bool shown);
    // Closes the menu and opens the kind's sheet.
    void chooseEntry(ItemKind kind);

    // ---- the sheet
    std::optional<ItemKind> presentedSheet() const { return m_sheet; }
    void presentSheet(ItemKind kind);
    Entry& entry() { return m_entry; }
    const Entry& entry() const { return m_entry; }
    // When the presented sheet opened, to the minute: the moment its empty
    // dates stand for.
    QDateTime openedAt() const { return m_openedAt; }

    // The appointment's dates as its sheet shows them, and as a save stores
    // them: an empty start is the moment the sheet opened, an empty end an
    // hour after the shown start.
    QDateTime shownStart() const;
    QDateTime shownEnd() const;
    // A start the user picked; an end that no longer follows it moves to an
    // hour after it. The end is taken as picked.
    void chooseStart(const std::optional<QDateTime>& start);
    void chooseEnd(const std::optional<QDateTime>& end);
    bool endsBeforeStart() const;
    void chooseReminderDate(const QDateTime& date);

    // The presented sheet's title is not blank and its dates are in order.
    bool canSave() const;
    // Creates the item, asks for a sync and closes the sheet. A blank title
    // creates nothing and closes it. A failed save is rolled back and the
    // sheet stays open with what was typed.
    Result<void> saveSheet();
    void cancelSheet();

    // ---- the natural-language panel over the window's foot ("Quick Entry")
    bool showsNaturalLanguagePanel() const { return m_naturalLanguagePanel; }
    void setNaturalLanguagePanelShown(bool shown);
    // A sentence the panel confirmed: stores the item it names (none for an odyssey) with its planned work
    // blocks, unselected, and asks for a sync. A failed save is rolled back
    // and said.
    Result<void> createFromIntent(ScheduleIntent intent);

Q_SIGNALS:
    void menuChanged();
    void sheetChanged();
    void naturalLanguagePanelChanged();
    // Stored and pending; the window selects it.
    void created(ItemKind kind, const QUuid& id);

private:
    // Stores the family's new item, at the end of its list, and clears the entry for the next one.
    template <typename Family>
    Result<void> addNew(const QString& title);
    // The family's new item as the entry describes it.
    template <typename Family>
    std::unique_ptr<typename Family::Item> made(const QString& title) const;
    // What the entry keeps of the family's item once it is stored.
    template <typename Family>
    void afterCreated(const QUuid& id, const QString& title);
    bool sheetPicksDates() const;
    void placeBlocks(const NewItem& made, const ScheduleIntent& intent);
    void logCreatedHabit(const QUuid& id);
    template <typename Item>
    Written insertCreated(std::unique_ptr<Item> item, ItemKind kind);
    // What the log keeps of a kind's item that could not be saved, beyond the store's own line.
    template <typename Family>
    void failedToCreate(const Written& written);
    void clearEntry();

    AppEnvironment& m_env;
    const MainWindowSettings& m_settings;
    Placement m_placeAtEnd;
    bool m_menuOpen = false;
    bool m_notesShown = false;
    bool m_naturalLanguagePanel = false;
    std::optional<ItemKind> m_sheet;
    QDateTime m_openedAt;
    Entry m_entry;
};
