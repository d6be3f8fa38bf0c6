#include "FilterPopover.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/ShownWords.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

void clear(QVBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

FilterPopover::FilterPopover(MainWindowState& state, QWidget* parent)
    : PopoverFrame(parent)
    , m_state(state)
    , m_clearAll(new QPushButton(QStringLiteral("Clear All"), this))
{
    setObjectName(QStringLiteral("filterPopover"));
    setAccessibleName(QStringLiteral("Filter Goals"));
    setFixedWidth(280);

    auto* heading = new QLabel(QStringLiteral("Filter Goals"), this);
    TextStyle::setSize(*heading, TextStyle::Size::Headline);
    m_clearAll->setObjectName(QStringLiteral("clearAllButton"));
    TextStyle::setSize(*m_clearAll, TextStyle::Size::Caption);
    connect(m_clearAll, &QPushButton::clicked, this, [this] { m_state.lists().setFilter({}); });

    auto* header = new QHBoxLayout;
    header->addWidget(heading);
    header->addStretch();
    header->addWidget(m_clearAll);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(16);
    layout->addLayout(header);
    layout->addWidget(Divider::line(this));
    layout->addWidget(section(QStringLiteral("Category"), m_categoryRows, QStringLiteral("categories")));
    layout->addWidget(Divider::line(this));
    layout->addWidget(section(QStringLiteral("Tags"), m_tagRows, QStringLiteral("tags")));

    connect(&state.queries(), &MainWindowQueries::catalogChanged, this, &FilterPopover::rebuildRows);
    connect(&state, &MainWindowState::listsChanged, this, &FilterPopover::updateMarks);
    rebuildRows();
}

QWidget* FilterPopover::section(const QString& title, QVBoxLayout*& rows, const QString& name)
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* label = new QLabel(title, box);
    TextStyle::setSize(*label, TextStyle::Size::Subheadline, QFont::DemiBold);
    column->addWidget(label);
    auto* content = new QWidget;
    rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    rows->setAlignment(Qt::AlignTop);
    QScrollArea* scroll = ScrollPage::wrap(content, title, box);
    scroll->setObjectName(name);
    scroll->setMaximumHeight(150);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(scroll);
    return box;
}

void FilterPopover::rebuildRows()
{
    clear(m_categoryRows);
    clear(m_tagRows);
    const auto addRow = [this](QVBoxLayout* rows, const QString& kind, const QUuid& id, const QString& name) {
        // The mark alone says a row is chosen: the row itself lights up no patch.
        auto* row = new QPushButton(name);
        row->setObjectName(kind + u':' + id.toString(QUuid::WithoutBraces));
        row->setAccessibleName(name);
        ShownWords::markUsersOwn(*row);
        row->setProperty("itemId", QVariant::fromValue(id));
        ButtonLook::setLink(*row);
        row->setCheckable(true);
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        rows->addWidget(row);
        return row;
    };
    for (const LocalCategory* category : MainWindowQueries::rows(m_state.queries().allCategories)) {
        const QUuid id = category->localId();
        connect(addRow(m_categoryRows, QStringLiteral("category"), id, category->name()),
            &QPushButton::clicked, this,
            [this, id] { m_state.lists().setFilter(m_state.lists().filter().withCategoryToggled(id)); });
    }
    for (const LocalTag* tag : MainWindowQueries::rows(m_state.queries().allTags)) {
        const QUuid id = tag->localId();
        connect(addRow(m_tagRows, QStringLiteral("tag"), id, tag->name()), &QPushButton::clicked, this,
            [this, id] { m_state.lists().setFilter(m_state.lists().filter().withTagToggled(id)); });
    }
    updateMarks();
}

void FilterPopover::updateMarks()
{
    const ItemListFilter filter = m_state.lists().filter();
    m_clearAll->setVisible(filter.isActive());
    QColor secondary = palette().color(QPalette::Text);
    secondary.setAlphaF(0.62);
    const QIcon on = Symbols::tinted(
        QStringLiteral("checkmark.circle.fill"), ColorNames::colorFromName(QStringLiteral("blue")));
    const QIcon off = Symbols::tinted(QStringLiteral("circle"), secondary);
    for (QVBoxLayout* rows : { m_categoryRows, m_tagRows }) {
        const bool categories = rows == m_categoryRows;
        for (int i = 0; i < rows->count(); ++i) {
            auto* row = qobject_cast<QPushButton*>(rows->itemAt(i)->widget());
            const QUuid id = row->property("itemId").value<QUuid>();
            const bool selected = categories ? filter.category == id : filter.tags.contains(id);
            row->setChecked(selected);
            row->setIcon(selected ? on : off);
        }
    }
}

void FilterPopover::popUp(const QRect& anchor)
{
    placeBeside(anchor, PopoverPlacement::Alignment::Centred);
    show();
}
