#include "CalendarFilterPanel.h"

#include "Veyrune/MainWindow/Sidebar/State/SidebarQueries.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarSettings.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarState.h"
#include "Veyrune/Theme/AccordionSection.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QVBoxLayout* column(QWidget* owner)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->setSpacing(4);
    return layout;
}

template <typename Value>
void toggle(QSet<Value>& set, const Value& value, bool on)
{
    if (on)
        set.insert(value);
    else
        set.remove(value);
}

} // namespace

CalendarFilterPanel::CalendarFilterPanel(
    SidebarState& state, SidebarSettings& settings, SidebarQueries& queries, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_settings(settings)
    , m_queries(queries)
{
    setObjectName(QStringLiteral("calendarFilterPanel"));
    auto* display = new QWidget;
    auto* displayRows = column(display);
    const std::pair<const char*, const char*> options[] {
        { "Spread habit occurrences", "calendar.spreadHabitOccurrences" },
        { "Habits avoid conflicts", "calendar.habitAvoidConflicts" },
    };
    for (const auto& [label, key] : options) {
        auto* box = new QCheckBox(QString::fromUtf8(label), display);
        const QString setting = QString::fromLatin1(key);
        box->setObjectName(setting);
        box->setChecked(settings.calendarOption(setting));
        connect(box, &QCheckBox::toggled, this,
            [this, setting](bool on) { m_settings.setCalendarOption(setting, on); });
        displayRows->addWidget(box);
    }

    auto* types = new QWidget;
    auto* typeRows = column(types);
    for (const QString& type : SidebarState::calendarEntityTypeNames()) {
        auto* box = new QCheckBox(type, types);
        box->setObjectName(QStringLiteral("entityType:") + type);
        box->setChecked(state.calendarEntityTypes().contains(type));
        connect(box, &QCheckBox::toggled, this, [this, type](bool on) {
            QSet<QString> selected = m_state.calendarEntityTypes();
            toggle(selected, type, on);
            m_state.setCalendarEntityTypes(selected);
        });
        typeRows->addWidget(box);
    }

    auto* categories = new QWidget;
    m_categories = column(categories);
    auto* tags = new QWidget;
    m_tags = column(tags);

    auto* content = new QWidget;
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(8, 8, 8, 8);
    sections->addWidget(section(QStringLiteral("Display Options"),
        QStringLiteral("calendar.filter.displayOptionsExpanded"), display));
    sections->addWidget(section(
        QStringLiteral("Entity Types"), QStringLiteral("calendar.filter.entityTypesExpanded"), types));
    sections->addWidget(section(
        QStringLiteral("Categories"), QStringLiteral("calendar.filter.categoriesExpanded"), categories));
    sections->addWidget(
        section(QStringLiteral("Tags"), QStringLiteral("calendar.filter.tagsExpanded"), tags));
    sections->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(&queries, &SidebarQueries::catalogChanged, this, &CalendarFilterPanel::rebuildCatalog);
    rebuildCatalog();
}

QWidget* CalendarFilterPanel::section(const QString& title, const QString& expandedKey, QWidget* content)
{
    auto* accordion = new AccordionSection(title, content);
    accordion->setObjectName(expandedKey);
    accordion->setExpanded(m_settings.calendarOption(expandedKey));
    connect(accordion, &AccordionSection::expandedChanged, this,
        [this, expandedKey](bool expanded) { m_settings.setCalendarOption(expandedKey, expanded); });
    return accordion;
}

void CalendarFilterPanel::rebuildCatalog()
{
    for (QVBoxLayout* rows : { m_categories, m_tags }) {
        while (QLayoutItem* item = rows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    }
    for (const LocalCategory* category : SidebarQueries::rows(m_queries.allCategories)) {
        const QUuid id = category->localId();
        auto* box = new QCheckBox(category->name());
        box->setChecked(m_state.calendarCategoryIds().contains(id));
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
            QSet<QUuid> selected = m_state.calendarCategoryIds();
            toggle(selected, id, on);
            m_state.setCalendarCategoryIds(selected);
        });
        m_categories->addWidget(box);
    }
    for (const LocalTag* tag : SidebarQueries::rows(m_queries.allTags)) {
        const QUuid id = tag->localId();
        auto* box = new QCheckBox(tag->name());
        box->setChecked(m_state.calendarTagIds().contains(id));
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
            QSet<QUuid> selected = m_state.calendarTagIds();
            toggle(selected, id, on);
            m_state.setCalendarTagIds(selected);
        });
        m_tags->addWidget(box);
    }
}
