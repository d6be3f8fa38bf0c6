#include "ItemListView.h"

#include "Veyrune/MainWindow/State/ItemListModel.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Headers in small capitals of the section's name, rows with a quieter second line.
class ItemRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QFontMetrics metrics(option.font);
        if (index.data(ItemListModel::HeaderRole).toBool())
            return { 0, metrics.height() + 18 };
        return { 0, 2 * metrics.height() + 16 };
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const QRect area = option.rect.adjusted(12, 4, -12, -4);
        if (index.data(ItemListModel::HeaderRole).toBool()) {
            painter->setFont(TextStyle::font(TextStyle::Size::Body, QFont::Bold, option.font));
            painter->setPen(option.palette.color(QPalette::PlaceholderText));
            painter->drawText(
                area.adjusted(0, 6, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
            painter->restore();
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        if (selected || option.state & QStyle::State_MouseOver) {
            QColor fill = option.palette.color(QPalette::Highlight);
            fill.setAlphaF(selected ? 0.85 : 0.12);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawRoundedRect(option.rect.adjusted(6, 2, -6, -2), 8, 8);
        }
        const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const QFontMetrics metrics(option.font);
        QRect titleRect = area;
        titleRect.setHeight(metrics.height() + 4);
        QFont titleFont = option.font;
        if (index.data(ItemListModel::DoneRole).toBool())
            titleFont.setStrikeOut(true);
        painter->setFont(titleFont);
        painter->setPen(text);
        painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(index.data().toString(), Qt::ElideRight, titleRect.width()));
        const QString detail = index.data(ItemListModel::DetailRole).toString();
        if (!detail.isEmpty()) {
            QColor quiet = text;
            quiet.setAlphaF(0.65);
            painter->setFont(option.font);
            painter->setPen(quiet);
            painter->drawText(area.adjusted(0, metrics.height() + 4, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                metrics.elidedText(detail, Qt::ElideRight, area.width()));
        }
        painter->restore();
    }
};

} // namespace

ItemListView::ItemListView(MainWindowState& state, ItemListModel& model, QWidget* parent)
    : QListView(parent)
    , m_state(state)
    , m_model(model)
{
    setObjectName(QStringLiteral("itemList"));
    setAccessibleName(QStringLiteral("Items"));
    setModel(&m_model);
    setItemDelegate(new ItemRowDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { selectRow(current); });
    connect(&m_state, &MainWindowState::selectionChanged, this, &ItemListView::showSelection);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &ItemListView::showSelection);
    showSelection();
}

void ItemListView::selectRow(const QModelIndex& index)
{
    if (m_following || !index.isValid())
        return;
    const ItemListModel::Row& row = m_model.row(index.row());
    if (row.header || !row.kind)
        return;
    m_state.select(*row.kind, row.id);
}

// The window's selection shows as the current row, without selecting again.
void ItemListView::showSelection()
{
    int found = -1;
    for (ItemKind kind : ItemKinds::allCases()) {
        if (const auto id = m_state.selection(kind); id && found < 0)
            found = m_model.rowOf(kind, *id);
    }
    m_following = true;
    if (found >= 0)
        setCurrentIndex(m_model.index(found));
    else
        clearSelection();
    m_following = false;
}

void ItemListView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    const ItemListModel::Row& row = m_model.row(index.row());
    if (row.header || !row.kind)
        return;
    QMenu menu(this);
    const QUuid id = row.id;
    const ItemKind kind = *row.kind;
    if (row.done)
        menu.addAction(QIcon::fromTheme(QStringLiteral("edit-undo")), QStringLiteral("Restore Goal"), this,
            [this, id] { m_state.deletions().requestRestore(id); });
    else
        menu.addAction(QIcon::fromTheme(QStringLiteral("edit-delete")),
            QStringLiteral("Delete ") + ItemKinds::title(kind), this,
            [this, kind, id] { m_state.deletions().requestDelete(kind, id); });
    menu.exec(event->globalPos());
}
