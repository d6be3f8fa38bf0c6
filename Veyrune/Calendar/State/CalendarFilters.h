#pragma once

#include "CalendarFilterRules.h"
#include "PendingScheduleItem.h"

#include "Veyrune/Calendar/CalendarViewMode.h"

#include <QObject>
#include <QSet>
#include <QUuid>

#include <optional>

// What the calendar shows: the kinds of entry ("Goal", "Task" …) chosen in
// its filter, the categories and tags switched off there, and its view (day,
// week, month, year; none until one is chosen). The sidebar's filter panel
// edits the filters, the calendar screen reads them and follows the signals.
// It also holds the unscheduled item waiting to be scheduled, which the
// unscheduled items panel at the filter panel's foot reaches through it; none
// to begin with.
// Each change is signalled once; a setter that changes nothing says nothing.
// Every kind starts chosen, no category or tag switched off. Main thread only.
class CalendarFilters : public QObject
{
    Q_OBJECT

public:
    explicit CalendarFilters(QObject* parent = nullptr);

    // The three filters as the calendar's rules apply them.
    CalendarFilterSelection selection() const;

    const QSet<QString>& selectedEntityTypes() const { return m_entityTypes; }
    void setSelectedEntityTypes(const QSet<QString>& types);
    void setEntityTypeSelected(const QString& type, bool selected);

    // Categories and tags are selected to be switched off (the filter panel ticks the others).
    const QSet<QUuid>& selectedCategoryIds() const { return m_categories; }
    void setSelectedCategoryIds(const QSet<QUuid>& ids);
    void setCategorySelected(const QUuid& id, bool selected);

    const QSet<QUuid>& selectedTagIds() const { return m_tags; }
    void setSelectedTagIds(const QSet<QUuid>& ids);
    void setTagSelected(const QUuid& id, bool selected);

    // Each thing the calendar hides: every category and tag switched off and every kind not chosen.
    int activeFilterCount() const;
    // Hides nothing again: every kind chosen, no category or tag switched off; one change signalled.
    void clearAll();

    std::optional<CalendarViewMode> viewMode() const { return m_viewMode; }
    void setViewMode(std::optional<CalendarViewMode> mode);

    // The calendar screen's width as its last layout gave it (500 before the
    // first); at 550 or less the view-mode picker folds into a menu.
    int screenWidth() const { return m_screenWidth; }
    void setScreenWidth(int width);
    bool foldsViewModePicker() const { return m_screenWidth <= 550; }

    const std::optional<PendingScheduleItem>& pendingScheduleItem() const { return m_pendingScheduleItem; }
    void setPendingScheduleItem(const std::optional<PendingScheduleItem>& item);

Q_SIGNALS:
    void entityTypesChanged();
    void categoriesChanged();
    void tagsChanged();
    void viewModeChanged();
    void pendingScheduleItemChanged();
    void screenWidthChanged();
    // Any of the three filters changed: what the calendar lets through.
    void filtersChanged();

private:
    template <typename Value>
    bool assign(QSet<Value>& set, const QSet<Value>& now);
    template <typename Value>
    static QSet<Value> toggled(const QSet<Value>& set, const Value& value, bool selected);

    QSet<QString> m_entityTypes;
    QSet<QUuid> m_categories;
    QSet<QUuid> m_tags;
    std::optional<CalendarViewMode> m_viewMode;
    std::optional<PendingScheduleItem> m_pendingScheduleItem;
    int m_screenWidth = 500;
};
