#include "CalendarFilterPanel.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Calendar/State/CalendarFilters.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/ItemKindWords.h"
#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/ColorWell.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/ElidingCheckBox.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/ShownWords.h"
#include "Veyrune/Theme/State/KindSymbols.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TintedChip.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A section's rows, inset at the sides only: the section's gap above them and
// the panel's spacing below them are the room they get.
QVBoxLayout* column(QWidget* owner, int spacing = 4)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(AccordionSection::ContentInset, 0, AccordionSection::ContentInset, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The filter's kinds are named by their titles ("Goal" …).
QString kindSymbol(const QString& type)
{
    const std::optional<ItemKind> kind = ItemKindWords::kindInAnyCase(type);
    return kind ? KindSymbols::of(*kind) : QStringLiteral("info.circle");
}

QIcon dot(const QColor& color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, 12, 12));
    return QIcon(pixmap);
}

// A switch with a caption under its title, the caption in the secondary colour.
QWidget* option(QCheckBox* box, const QString& caption, int indent, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(indent, 0, 0, 0);
    layout->setSpacing(4);
    TextStyle::setSize(*box, TextStyle::Size::Subheadline);
    layout->addWidget(box);
    auto* text = new QLabel(caption, row);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setContentsMargins(box->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6, 0, 0, 0);
    TextStyle::setSize(*text, TextStyle::Size::Caption);
    TextStyle::setColor(*text, TextStyle::Color::Secondary);
    layout->addWidget(text);
    return row;
}

QWidget* checkRow(QCheckBox* box, ColorWell* well, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(box, 1);
    if (well)
        layout->addWidget(well);
    return row;
}

QLabel* emptyLine(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*label, TextStyle::Size::Caption);
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    return label;
}

} // namespace

CalendarFilterPanel::CalendarFilterPanel(MainWindowState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_panel(state.environment(), state.calendarFilters(), state.queries().allCategories,
          state.queries().allTags)
{
    setObjectName(QStringLiteral("calendarFilterPanel"));
    auto* categories = new QWidget;
    m_categories = column(categories, 8);
    auto* tags = new QWidget;
    m_tags = column(tags, 8);

    auto* content = new QWidget;
    auto* sections = m_sections = new QVBoxLayout(content);
    sections->setContentsMargins(8, 8, 8, 8);
    sections->setSpacing(20);
    sections->addWidget(header());
    sections->addStretch();
    addSection(QStringLiteral("Display Options"), QStringLiteral("calendar.filter.displayOptionsExpanded"),
        displayOptions());
    addSection(
        QStringLiteral("Entity Types"), QStringLiteral("calendar.filter.entityTypesExpanded"), entityTypes());
    addSection(
        QStringLiteral("Categories"), QStringLiteral("calendar.filter.categoriesExpanded"), categories);
    addSection(QStringLiteral("Tags"), QStringLiteral("calendar.filter.tagsExpanded"), tags);

    QScrollArea* scroll
        = ScrollPage::wrap(content, QStringLiteral("Calendar Filters"), this, ScrollPage::Fill::SeeThrough);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(&m_panel, &CalendarFilterPanelState::catalogChanged, this, &CalendarFilterPanel::rebuildCatalog);
    connect(&m_panel, &CalendarFilterPanelState::kindColorsChanged, this,
        &CalendarFilterPanel::refreshKindColors);
    // The boxes follow the filters set elsewhere (Select All, Clear All) without
    // being rebuilt, since the change may come from one of them.
    connect(&m_panel.filters(), &CalendarFilters::filtersChanged, this, &CalendarFilterPanel::followFilters);
    rebuildCatalog();
    refreshKindColors();
    refreshCount();
}

QWidget* CalendarFilterPanel::header()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 0, 8, 0);
    // The clear button stands as far below the title as the sections stand apart.
    layout->setSpacing(20);
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Filters"), box);
    TextStyle::setSize(*title, TextStyle::Size::Title2, QFont::Bold);
    row->addWidget(title);
    row->addStretch(1);
    ThemeManager& theme = m_state.environment().theme;
    m_count = new TintedChip(QString(), VeyruneThemes::accentColor(theme.theme(), palette()), box);
    m_count->setObjectName(QStringLiteral("calendarFilterCount"));
    m_count->setFrame({ 8, 4, -1, 0.2 });
    m_count->setFont(TextStyle::font(TextStyle::Size::Caption, QFont::DemiBold, box->font()));
    // The badge wears the theme's colour.
    connect(&theme, &ThemeManager::themeChanged, m_count,
        [this](VeyruneTheme chosen) { m_count->setHue(VeyruneThemes::accentColor(chosen, palette())); });
    row->addWidget(m_count);
    layout->addLayout(row);

    m_clearAll = new QPushButton(QStringLiteral("Clear All Filters"), box);
    m_clearAll->setObjectName(QStringLiteral("calendarClearAllFilters"));
    m_clearAll->setFlat(true);
    m_clearAll->setIcon(Symbols::tinted(
        QStringLiteral("xmark.circle.fill"), TextStyle::color(TextStyle::Color::Error, palette())));
    TextStyle::setSize(*m_clearAll, TextStyle::Size::Subheadline);
    TextStyle::setColor(*m_clearAll, TextStyle::Color::Error);
    connect(m_clearAll, &QPushButton::clicked, &m_panel.filters(), &CalendarFilters::clearAll);
    layout->addWidget(m_clearAll, 0, Qt::AlignLeft);
    return box;
}

QWidget* CalendarFilterPanel::displayOptions()
{
    auto* display = new QWidget;
    auto* rows = column(display, 12);
    MainWindowSettings& settings = m_state.settings();
    const QString spreadKey = QStringLiteral("calendar.spreadHabitOccurrences");
    const QString avoidKey = QStringLiteral("calendar.habitAvoidConflicts");
    auto* spread = new QCheckBox(QStringLiteral("Spread Habit Occurrences"), display);
    spread->setObjectName(spreadKey);
    spread->setChecked(settings.calendarOption(spreadKey));
    m_avoidConflicts = new QCheckBox(QStringLiteral("Avoid Scheduling Conflicts"), display);
    m_avoidConflicts->setObjectName(avoidKey);
    m_avoidConflicts->setChecked(settings.calendarOption(avoidKey));
    rows->addWidget(
        option(spread, QStringLiteral("Show multiple entries for habits like \"3x/day\""), 0, display));
    QWidget* avoid = option(
        m_avoidConflicts, QStringLiteral("Schedule habits around appointments and events"), 20, display);
    rows->addWidget(avoid);
    // Spreading off hides the second switch and keeps its value for when it comes back.
    avoid->setVisible(spread->isChecked());
    connect(spread, &QCheckBox::toggled, this, [this, spreadKey, avoid](bool on) {
        m_state.settings().setCalendarOption(spreadKey, on);
        avoid->setVisible(on);
    });
    connect(m_avoidConflicts, &QCheckBox::toggled, this,
        [this, avoidKey](bool on) { m_state.settings().setCalendarOption(avoidKey, on); });
    return display;
}

QWidget* CalendarFilterPanel::entityTypes()
{
    auto* types = new QWidget;
    auto* rows = column(types, 8);
    rows->addWidget(selectionLinks(
        QStringLiteral("entityTypes"), [this] { m_panel.showEveryKind(); },
        [this] { m_panel.hideEveryKind(); }));
    for (const QString& type : CalendarFilterSelection::entityTypeNames()) {
        auto* box = new QCheckBox(type, types);
        box->setObjectName(QStringLiteral("entityType:") + type);
        box->setChecked(m_panel.filters().selectedEntityTypes().contains(type));
        connect(box, &QCheckBox::toggled, this,
            [this, type](bool on) { m_panel.filters().setEntityTypeSelected(type, on); });
        auto* well = new ColorWell(m_state.environment().prompter, type + QStringLiteral(" Color"), types);
        well->setObjectName(QStringLiteral("entityTypeColor:") + type);
        connect(well, &ColorWell::colorPicked, this,
            [this, type](const QColor& color) { m_panel.pickKindColor(type, color); });
        m_kindBoxes.append(box);
        m_kindWells.append(well);
        rows->addWidget(checkRow(box, well, types));
    }
    return types;
}

QWidget* CalendarFilterPanel::selectionLinks(
    const QString& name, std::function<void()> selectAll, std::function<void()> deselectAll)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const auto link = [row](const QString& text, const QString& objectName, std::function<void()> action) {
        auto* button = new QPushButton(text, row);
        button->setObjectName(objectName);
        // Words from its edge, in line with the boxes under it, in the
        // panel's own words' colour: a link's hue cannot read on every
        // picture the panel may wear.
        ButtonLook::setLink(*button);
        TextStyle::setSize(*button, TextStyle::Size::Caption);
        QObject::connect(button, &QPushButton::clicked, row, std::move(action));
        return button;
    };
    layout->addWidget(
        link(QStringLiteral("Select All"), name + QStringLiteral(":selectAll"), std::move(selectAll)));
    auto* separator = new QLabel(QStringLiteral("•"), row);
    TextStyle::setColor(*separator, TextStyle::Color::Secondary);
    layout->addWidget(separator);
    layout->addWidget(
        link(QStringLiteral("Deselect All"), name + QStringLiteral(":deselectAll"), std::move(deselectAll)));
    layout->addStretch(1);
    return row;
}

QWidget* CalendarFilterPanel::section(const QString& title, const QString& expandedKey, QWidget* content)
{
    auto* accordion = new AccordionSection(title, content);
    accordion->setObjectName(expandedKey);
    // The filter's sections open and shut at once, their rows 12 under the header.
    accordion->setContentGap(12);
    accordion->setFading(false);
    accordion->setExpanded(m_state.settings().calendarOption(expandedKey));
    connect(accordion, &AccordionSection::expandedChanged, this,
        [this, expandedKey](bool expanded) { m_state.settings().setCalendarOption(expandedKey, expanded); });
    return accordion;
}

// A line parts every section from the one before it (the first from the
// header) and the foot from the sections.
void CalendarFilterPanel::addSection(const QString& title, const QString& expandedKey, QWidget* content)
{
    const int beforeStretch = m_sections->count() - 1;
    m_sections->insertWidget(beforeStretch, Divider::line(nullptr));
    m_sections->insertWidget(beforeStretch + 1, section(title, expandedKey, content));
}

void CalendarFilterPanel::addFoot(QWidget* panel)
{
    m_sections->addWidget(Divider::line(nullptr));
    m_sections->addWidget(panel);
}

void CalendarFilterPanel::setBottomClearance(int pixels)
{
    m_sections->setContentsMargins(8, 8, 8, 8 + pixels);
}

void CalendarFilterPanel::followFilters()
{
    refreshCount();
    const auto follow = [](QCheckBox* box, bool checked) {
        const QSignalBlocker quiet(box);
        box->setChecked(checked);
    };
    for (QCheckBox* box : std::as_const(m_kindBoxes))
        follow(box, m_panel.filters().selectedEntityTypes().contains(box->text()));
    for (auto [id, box] : m_categoryBoxes.asKeyValueRange())
        follow(box, m_panel.isCategoryShown(id));
    for (auto [id, box] : m_tagBoxes.asKeyValueRange())
        follow(box, m_panel.isTagShown(id));
}

void CalendarFilterPanel::refreshCount()
{
    const int count = m_panel.filters().activeFilterCount();
    m_count->setText(QString::number(count));
    m_count->setAccessibleName(QStringLiteral("%1 filters active").arg(count));
    m_count->setVisible(count > 0);
    m_clearAll->setVisible(count > 0);
}

void CalendarFilterPanel::refreshKindColors()
{
    const CalendarColors colors = m_panel.kindColors();
    for (qsizetype i = 0; i < m_kindBoxes.size(); ++i) {
        const QString type = m_kindBoxes[i]->text();
        const QColor color = colors.entityTypeColor(type);
        m_kindBoxes[i]->setIcon(Symbols::tinted(kindSymbol(type), color));
        m_kindWells[i]->setColor(color);
    }
}

void CalendarFilterPanel::rebuildCatalog()
{
    m_categoryBoxes.clear();
    m_tagBoxes.clear();
    for (QVBoxLayout* rows : { m_categories, m_tags }) {
        while (QLayoutItem* item = rows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    }
    const QList<CalendarFilterPanelState::Category> categories = m_panel.categories();
    const QList<CalendarFilterPanelState::Tag> tags = m_panel.tags();
    if (categories.isEmpty())
        m_categories->addWidget(emptyLine(QStringLiteral("No categories")));
    else
        m_categories->addWidget(selectionLinks(
            QStringLiteral("categories"), [this] { m_panel.showEveryCategory(); },
            [this] { m_panel.hideEveryCategory(); }));
    for (const CalendarFilterPanelState::Category& category : categories) {
        const QUuid id = category.id;
        auto* box = new ElidingCheckBox(category.name);
        box->setObjectName(QStringLiteral("calendarCategory:") + id.toString(QUuid::WithoutBraces));
        box->setIcon(dot(category.color));
        box->setChecked(m_panel.isCategoryShown(id));
        connect(
            box, &QCheckBox::toggled, this, [this, id](bool shown) { m_panel.setCategoryShown(id, shown); });
        auto* well = new ColorWell(m_state.environment().prompter, category.name + QStringLiteral(" Color"));
        well->setColor(category.color);
        connect(well, &ColorWell::colorPicked, this,
            [this, id](const QColor& color) { m_panel.pickCategoryColor(id, color); });
        m_categoryBoxes.insert(id, box);
        m_categories->addWidget(checkRow(box, well, nullptr));
    }

    if (tags.isEmpty())
        m_tags->addWidget(emptyLine(QStringLiteral("No tags")));
    else
        m_tags->addWidget(selectionLinks(
            QStringLiteral("tags"), [this] { m_panel.showEveryTag(); }, [this] { m_panel.hideEveryTag(); }));
    const QIcon tagMark = Symbols::tinted(
        QStringLiteral("tag.fill"), TextStyle::color(TextStyle::Color::Secondary, palette()));
    for (const CalendarFilterPanelState::Tag& tag : tags) {
        const QUuid id = tag.id;
        auto* box = new ElidingCheckBox(tag.name);
        box->setIcon(tagMark);
        ShownWords::markUsersOwn(*box);
        box->setObjectName(QStringLiteral("calendarTag:") + id.toString(QUuid::WithoutBraces));
        box->setChecked(m_panel.isTagShown(id));
        connect(box, &QCheckBox::toggled, this, [this, id](bool shown) { m_panel.setTagShown(id, shown); });
        m_tags->addWidget(box);
    }
}
