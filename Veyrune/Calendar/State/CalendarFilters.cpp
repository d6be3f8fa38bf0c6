#include "CalendarFilters.h"

CalendarFilters::CalendarFilters(QObject* parent)
    : QObject(parent)
    , m_entityTypes(CalendarFilterSelection::everything().shownEntityTypes)
{ }

CalendarFilterSelection CalendarFilters::selection() const
{
    return { m_entityTypes, m_categories, m_tags };
}

template <typename Value>
bool CalendarFilters::assign(QSet<Value>& set, const QSet<Value>& now)
{
    if (set == now)
        return false;
    set = now;
    return true;
}

template <typename Value>
QSet<Value> CalendarFilters::toggled(const QSet<Value>& set, const Value& value, bool selected)
{
    QSet<Value> now = set;
    if (selected)
        now.insert(value);
    else
        now.remove(value);
    return now;
}

void CalendarFilters::setSelectedEntityTypes(const QSet<QString>& types)
{
    if (!assign(m_entityTypes, types))
        return;
    Q_EMIT entityTypesChanged();
    Q_EMIT filtersChanged();
}

void CalendarFilters::setEntityTypeSelected(const QString& type, bool selected)
{
    setSelectedEntityTypes(toggled(m_entityTypes, type, selected));
}

void CalendarFilters::setSelectedCategoryIds(const QSet<QUuid>& ids)
{
    if (!assign(m_categories, ids))
        return;
    Q_EMIT categoriesChanged();
    Q_EMIT filtersChanged();
}

void CalendarFilters::setCategorySelected(const QUuid& id, bool selected)
{
    setSelectedCategoryIds(toggled(m_categories, id, selected));
}

void CalendarFilters::setSelectedTagIds(const QSet<QUuid>& ids)
{
    if (!assign(m_tags, ids))
        return;
    Q_EMIT tagsChanged();
    Q_EMIT filtersChanged();
}

void CalendarFilters::setTagSelected(const QUuid& id, bool selected)
{
    setSelectedTagIds(toggled(m_tags, id, selected));
}

int CalendarFilters::activeFilterCount() const
{
    int hiddenKinds = 0;
    for (const QString& type : CalendarFilterSelection::entityTypeNames())
        hiddenKinds += m_entityTypes.contains(type) ? 0 : 1;
    return int(m_categories.size() + m_tags.size()) + hiddenKinds;
}

void CalendarFilters::clearAll()
{
    const bool kinds = assign(m_entityTypes, CalendarFilterSelection::everything().shownEntityTypes);
    const bool categories = assign(m_categories, {});
    const bool tags = assign(m_tags, {});
    if (kinds)
        Q_EMIT entityTypesChanged();
    if (categories)
        Q_EMIT categoriesChanged();
    if (tags)
        Q_EMIT tagsChanged();
    if (kinds || categories || tags)
        Q_EMIT filtersChanged();
}

void CalendarFilters::setViewMode(std::optional<CalendarViewMode> mode)
{
    if (m_viewMode == mode)
        return;
    m_viewMode = mode;
    Q_EMIT viewModeChanged();
}

void CalendarFilters::setScreenWidth(int width)
{
    if (m_screenWidth == width)
        return;
    m_screenWidth = width;
    Q_EMIT screenWidthChanged();
}

void CalendarFilters::setPendingScheduleItem(const std::optional<PendingScheduleItem>& item)
{
    if (m_pendingScheduleItem == item)
        return;
    m_pendingScheduleItem = item;
    Q_EMIT pendingScheduleItemChanged();
}
