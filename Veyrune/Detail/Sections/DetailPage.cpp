#include "DetailPage.h"

#include "Veyrune/Detail/State/SectionVisibility.h"
#include "Veyrune/Theme/PageMetrics.h"
#include "Veyrune/Theme/ScrollPage.h"

#include <QEvent>
#include <QVBoxLayout>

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
    m_column->setContentsMargins(PageMetrics::pageMargins(viewport()->width(), 16, 48));
    Q_EMIT columnPlaced();
}

QMargins DetailPage::columnMargins() const
{
    const QMargins inside = m_column->contentsMargins();
    const QRect view = viewport()->geometry();
    return { view.left() + inside.left(), 0, width() - view.right() - 1 + inside.right(), 0 };
}

void DetailPage::addSection(DetailSection* section)
{
    section->setParent(m_content);
    m_column->insertWidget(m_column->count() - 1, section);
    m_sections.append(section);
    const bool shown = shouldShow(*section);
    // A page still being built shows its sections with itself; showing each
    // one now would lay it out at a size it never has.
    if (!shown || m_content->isVisible())
        section->setVisible(shown);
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
