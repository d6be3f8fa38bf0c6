#pragma once

#include "DetailSection.h"

#include "Veyrune/Theme/MenuChip.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QMargins>

#include <functional>
#include <optional>
#include <utility>

class DetailState;
class GuardedItemDate;
class Popover;
class QCalendarWidget;
class QLabel;
class QPushButton;
class QTimeEdit;
class ThemeManager;

// A dated card (a start or a target date): a button with the date that opens
// a popover of Today and Tomorrow, a calendar and Clear, and a caption under
// it that the kind words (how far away the date is, when work started). A
// locked date opens a prompt to reschedule instead.
class DateSection : public DetailSection
{
    Q_OBJECT

public:
    // Whether a day picked in the calendar is stored at once (and closes the
    // popover), or waits in the popover until Apply, beside Cancel (Today and
    // Tomorrow then store their day and leave the popover open), or is stored
    // at once with the popover left open, as Today and Tomorrow are, under a
    // "Date" caption, so that only Clear or a click outside closes it; or
    // stays open alike without the caption.
    enum class Picks { AtOnce, OnApply, Live, Stay };

    struct Actions
    {
        std::function<void()> today;
        std::function<void()> tomorrow;
        std::function<void(const QDate&)> pick;
        std::function<void()> clear;
        // The caption and its colour; an empty text hides it.
        std::function<std::pair<QString, QColor>()> caption;
        // A locked date (an appointment's committed start) opens a prompt
        // whose button runs `reschedule` instead of the pickers; none: never locked.
        std::function<bool()> locked = {};
        std::function<void()> reschedule = {};
        // Where the item's time of day counts too (an event's or appointment's
        // start and end): the chip shows the time and the popover a time field,
        // whose choice (the day kept) comes here and leaves the popover open.
        std::function<void(const QDateTime&)> pickTime = {};
        Picks picks = Picks::AtOnce;
        // Clear stands in the middle of its row instead of at its end.
        bool clearCentred = false;
    };

    // Whether a past date reads as late (an end) or only as how far back it lies (a start).
    enum class Past { Late, Plain };
    // "Today", "Overdue by 2 days", "In 3 days"; red when `past` is Late and
    // the date has passed, mint otherwise; no text without a date.
    static std::pair<QString, QColor> dueCaption(
        const std::optional<QDateTime>& date, Past past = Past::Late);

    DateSection(const SectionInfo& info, DetailState& state, GuardedItemDate& date, Actions actions,
        QWidget* parent = nullptr);

    void load() override;
    // How the popover takes a pick, where a screen takes them otherwise than
    // the shared card; set before the popover first opens.
    void setPicks(Picks picks);
    // The chip's figures, where a screen draws it otherwise than the shared card.
    void setChipLook(const MenuChip::Look& look);
    // The popover's margins and the room between its quick picks, calendar
    // and Clear, where a screen stands them otherwise than its kind of picks
    // does; set before the popover first opens.
    void setPopoverRoom(const QMargins& margins, int spacing);
    // The calendar drawn `scale` times the popover's words and marking its
    // day in `theme`'s accent, where a screen asks for it; set before the
    // popover first opens.
    void setCalendarLook(qreal scale, const ThemeManager& theme);
    // The chip's words while no date is stored ("No date" unless set).
    void setEmptyText(const QString& text);

    // A date as year, two-digit month and day in the order of the user's locale.
    static QString dateText(const QDate& date);
    // A time of day as hours and minutes in the user's locale.
    static QString timeText(const QTime& time);
    // The popover's time: a field of the hour and minute in the user's
    // locale and clock, typed or stepped, named after the section.
    static QTimeEdit* makeTimeField(const SectionKey& key, QWidget* parent);
    // The popover's "Today" and "Tomorrow" row, named after the section:
    // the two at either end, or side by side at its start.
    enum class QuickPicks { apart, together };
    static std::pair<QPushButton*, QPushButton*> addQuickPicks(
        Popover& popover, const SectionKey& key, QuickPicks placed = QuickPicks::apart);
    // A picker's caption ("Date", "Time"): a little larger than a caption, set off from the values.
    static QLabel* pickerCaption(const QString& text, QWidget* parent);
    // The caption centred over its picker, 12 apart, at the popover's end.
    static void addPickerBlock(
        Popover& popover, const QString& caption, QWidget& picker, Qt::Alignment placed = {});

private:
    void buildPopover();
    void buildPrompt();
    void open();
    void promptOnceLocked();
    void showPickerValue();

    DetailState& m_state;
    GuardedItemDate& m_date;
    Actions m_actions;
    QString m_emptyText;
    MenuChip* m_button;
    QLabel* m_caption;
    QString m_title;
    Popover* m_popover = nullptr;
    Popover* m_prompt = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    // The day picked and not yet applied (Picks::OnApply); it outlasts a
    // closing of the popover other than Cancel and Apply.
    std::optional<QDate> m_picked;
    // While the popover sets the day it opens on, which is not a pick.
    bool m_showingValue = false;
    QTimeEdit* m_time = nullptr;
    QDate m_timeDay;
    std::optional<std::pair<QMargins, int>> m_popoverRoom;
    std::optional<std::pair<qreal, const ThemeManager*>> m_calendarLook;
};
