#include "CalendarFilterPanelState.h"

#include "CalendarFilters.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Theme/State/ColorNames.h"

#include <QSet>

namespace {

// A failed fetch lists nothing; the next read tries again.
template <typename T>
QList<T*> rowsOf(LiveQuery<T>& query)
{
    const auto& results = query.results();
    return results.ok() ? results.value() : QList<T*> {};
}

template <typename T>
QSet<QUuid> idsOf(LiveQuery<T>& query)
{
    QSet<QUuid> ids;
    for (const T* row : rowsOf(query))
        ids.insert(row->localId());
    return ids;
}

QColor colorOf(const LocalCategory& category)
{
    return ColorNames::colorFromHex(category.colorHex().value_or(QString()))
        .value_or(ColorNames::colorFromName(QStringLiteral("gray")));
}

} // namespace

CalendarFilterPanelState::CalendarFilterPanelState(AppEnvironment& env, CalendarFilters& filters,
    LiveQuery<LocalCategory>& categories, LiveQuery<LocalTag>& tags, QObject* parent)
    : QObject(parent)
    , m_writer(env, QStringLiteral("[CalendarFilter]"), AfterSave::Sync)
    , m_filters(filters)
    , m_categories(categories)
    , m_tags(tags)
    , m_kindColors(env.modelContext)
{
    connect(&m_categories, &LiveQueryBase::changed, this, &CalendarFilterPanelState::catalogChanged);
    connect(&m_tags, &LiveQueryBase::changed, this, &CalendarFilterPanelState::catalogChanged);
    connect(&m_kindColors, &LiveQueryBase::changed, this, &CalendarFilterPanelState::kindColorsChanged);
}

QList<CalendarFilterPanelState::Category> CalendarFilterPanelState::categories()
{
    QList<Category> listed;
    for (const LocalCategory* category : rowsOf(m_categories))
        listed.append({ category->localId(), category->name(), colorOf(*category) });
    return listed;
}

QList<CalendarFilterPanelState::Tag> CalendarFilterPanelState::tags()
{
    QList<Tag> listed;
    for (const LocalTag* tag : rowsOf(m_tags))
        listed.append({ tag->localId(), tag->name() });
    return listed;
}

bool CalendarFilterPanelState::isCategoryShown(const QUuid& id) const
{
    return !m_filters.selectedCategoryIds().contains(id);
}

void CalendarFilterPanelState::setCategoryShown(const QUuid& id, bool shown)
{
    m_filters.setCategorySelected(id, !shown);
}

bool CalendarFilterPanelState::isTagShown(const QUuid& id) const
{
    return !m_filters.selectedTagIds().contains(id);
}

void CalendarFilterPanelState::setTagShown(const QUuid& id, bool shown)
{
    m_filters.setTagSelected(id, !shown);
}

void CalendarFilterPanelState::showEveryKind()
{
    m_filters.setSelectedEntityTypes(CalendarFilterSelection::everything().shownEntityTypes);
}

void CalendarFilterPanelState::hideEveryKind()
{
    m_filters.setSelectedEntityTypes({});
}

void CalendarFilterPanelState::showEveryCategory()
{
    m_filters.setSelectedCategoryIds({});
}

void CalendarFilterPanelState::hideEveryCategory()
{
    m_filters.setSelectedCategoryIds(idsOf(m_categories));
}

void CalendarFilterPanelState::showEveryTag()
{
    m_filters.setSelectedTagIds({});
}

void CalendarFilterPanelState::hideEveryTag()
{
    m_filters.setSelectedTagIds(idsOf(m_tags));
}

CalendarColors CalendarFilterPanelState::kindColors()
{
    return CalendarColors({}, rowsOf(m_kindColors));
}

void CalendarFilterPanelState::pickKindColor(const QString& entityType, const QColor& color)
{
    m_writer.tell(setEntityTypeColor(color, entityType, m_writer));
}

void CalendarFilterPanelState::pickCategoryColor(const QUuid& id, const QColor& color)
{
    auto found = m_writer.context().fetchUnique<LocalCategory>(id);
    if (found.ok() && found.value())
        m_writer.tell(setCategoryColor(color, *found.value(), m_writer));
}
