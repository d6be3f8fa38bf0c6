#include "DetailPage.h"

#include "Veyrune/Detail/State/DetailSections.h"
#include "Veyrune/Detail/State/SectionVisibility.h"
#include "Veyrune/Theme/PageMetrics.h"
#include "Veyrune/Theme/ScrollPage.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

DetailPage::DetailPage(SectionVisibility& visibility, QWidget* parent)
    : QScrollArea(parent)
    , m_visibility(visibility)
    , m_content(new QWidget(this))
    , m_column(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("detailPage"));
    // The pane's background shows through.
    ScrollPage::dress(*this, QStringLiteral("Details"), ScrollPage::Fill::SeeThrough);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Reached with Tab to scroll from the keys; a click on its background
    // leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    m_content->setAutoFillBackground(false);
    m_content->setObjectName(QStringLiteral("detailPageContent"));
    m_content->installEventFilter(this);
    placeColumn();
    m_column->setSpacing(14);
    m_column->addStretch(1);
    setWidget(m_content);
    connect(&m_visibility, &SectionVisibility::changed, this, &DetailPage::apply);
}

bool DetailPage::eventFilter(QObject* watched, QEvent* event)
{
    const bool inner = std::any_of(m_innerColumns.cbegin(), m_innerColumns.cend(),
        [watched](const InnerColumn& column) { return column.box == watched; });
    // A press in an inner column's gap would go on to the page: it is the page's, once.
    if (inner && event->type() == QEvent::MouseButtonPress) {
        Q_EMIT backgroundClicked();
        return true;
    }
    if (watched == m_content && event->type() == QEvent::MouseButtonPress)
        Q_EMIT backgroundClicked();
    return QScrollArea::eventFilter(watched, event);
}

void DetailPage::build(const QHash<QString, Factory>& factories)
{
    for (const SectionInfo& info : m_visibility.sections()) {
        const auto factory = factories.constFind(info.key.name());
        if (factory != factories.constEnd())
            addSection((*factory)(info));
    }
}

void DetailPage::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeColumn();
}

bool DetailPage::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        placeColumn();
    return QScrollArea::viewportEvent(event);
}

void DetailPage::placeColumn()
{
    m_column->setContentsMargins(PageMetrics::pageMargins(viewport()->width(), 16, m_bottom));
    Q_EMIT columnPlaced();
}

QMargins DetailPage::columnMargins() const
{
    const QMargins inside = m_column->contentsMargins();
    const QRect view = viewport()->geometry();
    return { view.left() + inside.left(), 0, width() - view.right() - 1 + inside.right(), 0 };
}

void DetailPage::setColumnRoom(int spacing, int bottom)
{
    m_column->setSpacing(spacing);
    m_bottom = bottom;
    placeColumn();
}

int DetailPage::columnSpacing() const
{
    return m_column->spacing();
}

void DetailPage::gatherInColumn(const QStringList& names, int spacing)
{
    m_innerColumns.push_back({ nullptr, spacing, {} });
    for (const QString& name : names)
        m_innerColumnOf.insert(name, m_innerColumns.size() - 1);
}

void DetailPage::standFirstCardsTogether()
{
    setColumnRoom(16, 100);
    gatherInColumn(DetailSections::firstCards(), 12);
}

DetailPage::InnerColumn* DetailPage::columnOf(const DetailSection& section)
{
    const auto found = m_innerColumnOf.constFind(section.key().name());
    return found == m_innerColumnOf.cend() ? nullptr : &m_innerColumns[*found];
}

namespace {

// Hidden by the page, not merely not yet shown with it.
bool putAway(const QWidget& widget)
{
    return widget.testAttribute(Qt::WA_WState_ExplicitShowHide) && widget.isHidden();
}

} // namespace

void DetailPage::followCards(InnerColumn& column)
{
    const bool any = std::any_of(column.sections.cbegin(), column.sections.cend(),
        [](const DetailSection* section) { return !putAway(*section); });
    if (!any)
        column.box->hide();
    else if (putAway(*column.box))
        column.box->show();
}

void DetailPage::addSection(DetailSection* section)
{
    InnerColumn* inner = columnOf(*section);
    if (inner && !inner->box) {
        inner->box = new QWidget(m_content);
        inner->box->setObjectName(QStringLiteral("detailInnerColumn"));
        // Its gaps are the page's background too.
        inner->box->installEventFilter(this);
        auto* layout = new QVBoxLayout(inner->box);
        layout->setContentsMargins({});
        layout->setSpacing(inner->spacing);
        m_column->insertWidget(m_column->count() - 1, inner->box);
    }
    if (inner) {
        section->setParent(inner->box);
        static_cast<QVBoxLayout*>(inner->box->layout())->addWidget(section);
        inner->sections.append(section);
    } else {
        section->setParent(m_content);
        m_column->insertWidget(m_column->count() - 1, section);
    }
    m_sections.append(section);
    const bool shown = shouldShow(*section);
    // A page still being built shows its sections with itself; showing each
    // one now would lay it out at a size it never has.
    if (!shown || m_content->isVisible())
        section->setVisible(shown);
    if (inner)
        followCards(*inner);
    if (shown)
        section->load();
}

QList<DetailSection*> DetailPage::shownSections() const
{
    QList<DetailSection*> shown;
    for (DetailSection* section : m_sections) {
        if (!section->isHidden())
            shown.append(section);
    }
    return shown;
}

void DetailPage::saveAll()
{
    for (DetailSection* section : m_sections)
        section->save();
}

void DetailPage::giveRooms(std::span<const Room> rooms)
{
    for (DetailSection* section : m_sections) {
        for (const Room& room : rooms) {
            if (section->key().name() != room.name)
                continue;
            section->setSpacing(room.spacing);
            if (room.padding)
                section->setPadding(*room.padding);
        }
    }
}

void DetailPage::setCondition(const QString& name, std::function<bool()> condition)
{
    m_conditions.insert(name, std::move(condition));
}

bool DetailPage::shouldShow(const DetailSection& section) const
{
    if (!m_visibility.isShown(section.key()))
        return false;
    const auto condition = m_conditions.constFind(section.key().name());
    return condition == m_conditions.constEnd() || (*condition)();
}

void DetailPage::show(DetailSection& section, bool shown)
{
    section.setVisible(shown);
    if (InnerColumn* inner = columnOf(section))
        followCards(*inner);
    if (shown)
        section.load();
}

void DetailPage::apply(const SectionKey& key, bool shown)
{
    for (DetailSection* section : m_sections) {
        if (section->key() == key)
            show(*section, shown && shouldShow(*section));
    }
}

void DetailPage::applyConditions()
{
    for (DetailSection* section : m_sections) {
        if (!m_conditions.contains(section->key().name()))
            continue;
        const bool shown = shouldShow(*section);
        if (shown == section->isHidden())
            show(*section, shown);
    }
}
