#include "CalendarFilterPanel.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Theme/ScrollPage.h"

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

} // namespace

CalendarFilterPanel::CalendarFilterPanel(MainWindowState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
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
        box->setChecked(state.settings().calendarOption(setting));
        connect(box, &QCheckBox::toggled, this,
            [this, setting](bool on) { m_state.settings().setCalendarOption(setting, on); });
        displayRows->addWidget(box);
    }

    auto* types = new QWidget;
    auto* typeRows = column(types);
    CalendarFilters& filters = state.calendarFilters();
    for (const QString& type : CalendarFilterSelection::entityTypeNames()) {
        auto* box = new QCheckBox(type, types);
        box->setObjectName(QStringLiteral("entityType:") + type);
        box->setChecked(filters.selectedEntityTypes().contains(type));
        connect(box, &QCheckBox::toggled, this,
            [&filters, type](bool on) { filters.setEntityTypeSelected(type, on); });
        typeRows->addWidget(box);
    }

    auto* categories = new QWidget;
    m_categories = column(categories);
    auto* tags = new QWidget;
    m_tags = column(tags);

    auto* content = new QWidget;
    auto* sections = m_sections = new QVBoxLayout(content);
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

    QScrollArea* scroll
        = ScrollPage::wrap(content, QStringLiteral("Calendar Filters"), this, ScrollPage::Fill::SeeThrough);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(&state.queries(), &MainWindowQueries::catalogChanged, this, &CalendarFilterPanel::rebuildCatalog);
    rebuildCatalog();
}

QWidget* CalendarFilterPanel::section(const QString& title, const QString& expandedKey, QWidget* content)
{
    auto* accordion = new AccordionSection(title, content);
    accordion->setObjectName(expandedKey);
    accordion->setExpanded(m_state.settings().calendarOption(expandedKey));
    connect(accordion, &AccordionSection::expandedChanged, this,
        [this, expandedKey](bool expanded) { m_state.settings().setCalendarOption(expandedKey, expanded); });
    return accordion;
}

void CalendarFilterPanel::addSection(const QString& title, const QString& expandedKey, QWidget* content)
{
    m_sections->insertWidget(m_sections->count() - 1, section(title, expandedKey, content));
}

void CalendarFilterPanel::addFoot(QWidget* panel)
{
    m_sections->addWidget(panel);
}

void CalendarFilterPanel::setBottomClearance(int pixels)
{
    m_sections->setContentsMargins(8, 8, 8, 8 + pixels);
}

void CalendarFilterPanel::rebuildCatalog()
{
    for (QVBoxLayout* rows : { m_categories, m_tags }) {
        while (QLayoutItem* item = rows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    }
    for (const LocalCategory* category : MainWindowQueries::rows(m_state.queries().allCategories)) {
        const QUuid id = category->localId();
        auto* box = new QCheckBox(category->name());
        // The sets hold what is switched off: a shown category is ticked.
        box->setChecked(!m_state.calendarFilters().selectedCategoryIds().contains(id));
        connect(box, &QCheckBox::toggled, this,
            [this, id](bool shown) { m_state.calendarFilters().setCategorySelected(id, !shown); });
        m_categories->addWidget(box);
    }
    for (const LocalTag* tag : MainWindowQueries::rows(m_state.queries().allTags)) {
        const QUuid id = tag->localId();
        auto* box = new QCheckBox(tag->name());
        box->setChecked(!m_state.calendarFilters().selectedTagIds().contains(id));
        connect(box, &QCheckBox::toggled, this,
            [this, id](bool shown) { m_state.calendarFilters().setTagSelected(id, !shown); });
        m_tags->addWidget(box);
    }
}
