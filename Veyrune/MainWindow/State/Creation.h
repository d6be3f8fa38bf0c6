#pragma once

#include "Veyrune/Models/HabitType.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Models/RepeatDraft.h"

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
        static RepeatDraft dailyRule()
        {
            RepeatDraft rule;
            rule.per = DurationPer::day;
            return rule;
        }

        QDateTime date;
        QString location;
        RepeatDraft repeat = dailyRule();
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
    // Creates the item when its title is not blank, asks for a sync, and
    // closes the sheet.
    void saveSheet();
    void cancelSheet();

Q_SIGNALS:
    void menuChanged();
    void sheetChanged();
    // Stored and pending; the window selects it.
    void created(ItemKind kind, const QUuid& id);

private:
    void addNewGoal();
    void addNewTask(const QString& title);
    void addNewHabit(const QString& title);
    void addNewEvent(const QString& title);
    void addNewAppointment(const QString& title);
    void addNewOdyssey();
    void addNewReminder(const QString& title, const QString& desc, const QString& location);
    template <typename Item>
    Item* insertCreated(std::unique_ptr<Item> item, ItemKind kind);
    void clearEntry();

    AppEnvironment& m_env;
    const MainWindowSettings& m_settings;
    Placement m_placeAtEnd;
    bool m_menuOpen = false;
    bool m_notesShown = false;
    std::optional<ItemKind> m_sheet;
    Entry m_entry;
};
