#include "UnscheduledListView.h"

#include "Veyrune/Theme/AnchoredMenu.h"
#include "Veyrune/Unscheduled/State/UnscheduledListModel.h"

#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

using Part = UnscheduledRowDelegate::Part;

UnscheduledListView::UnscheduledListView(UnscheduledListModel& model, bool glass, QWidget* parent)
    : PaintedListView(new UnscheduledRowDelegate(glass), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("unscheduledRows"));
    setAccessibleName(QStringLiteral("Unscheduled items"));
    setIdRole(UnscheduledListModel::IdRole);
    setModel(&model);
    viewport()->setCursor(Qt::OpenHandCursor);
    connect(this, &PaintedListView::partActivated, this,
        [this](const QModelIndex& index, int part) { activate(index, part); });
}

int UnscheduledListView::partForKey(const QKeyEvent& event) const
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return int(Part::open);
    return PaintedRowDelegate::NoPart;
}

void UnscheduledListView::activate(const QModelIndex& index, int part)
{
    if (part == int(Part::open))
        Q_EMIT opened(m_model.item(index.row()));
    else
        openMenu(index, Part(part));
}

QMenu* UnscheduledListView::openMenu(const QModelIndex& index, Part chip)
{
    const QRect anchor = partRect(index, chip);
    if (!index.isValid() || anchor.isNull() || chip == Part::open || chip == Part::none)
        return nullptr;
    if (m_menu)
        m_menu->close();
    m_menu = new QMenu(this);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    fillMenu(*m_menu, QPersistentModelIndex(index), chip);
    AnchoredMenu::popUp(*m_menu, *viewport(), anchor);
    return m_menu;
}

QMenu* UnscheduledListView::shownMenu() const
{
    return m_menu;
}

// The choices with a check on the current one; a choice made goes to the row
// wherever it stands by then, and to none once its item has left the list.
void UnscheduledListView::fillMenu(QMenu& menu, const QPersistentModelIndex& row, Part chip)
{
    const auto add = [&menu, &row](const QString& text, bool checked, auto choose) {
        QAction* entry = menu.addAction(text);
        entry->setCheckable(true);
        entry->setChecked(checked);
        connect(entry, &QAction::triggered, &menu, [row, choose] {
            if (row.isValid())
                choose(row.row());
        });
    };
    switch (chip) {
    case Part::duration: {
        const qint64 chosen = row.data(UnscheduledListModel::DurationRole).toLongLong();
        for (qint64 minutes : UnscheduledListModel::durationOptions())
            add(UnscheduledListModel::formatDuration(minutes), minutes == chosen,
                [this, minutes](int at) { m_model.chooseDuration(at, minutes); });
        break;
    }
    case Part::timeOfDay: {
        const std::optional<TimeOfDayType> chosen = m_model.timeOfDay(row.row());
        const auto addTime = [&](std::optional<TimeOfDayType> value) {
            add(UnscheduledListModel::timeOfDayText(value), value == chosen,
                [this, value](int at) { m_model.chooseTimeOfDay(at, value); });
        };
        addTime(std::nullopt);
        menu.addSeparator();
        for (TimeOfDayType value : UnscheduledListModel::timeOfDayOptions())
            addTime(value);
        break;
    }
    case Part::blocks: {
        const qint64 chosen = row.data(UnscheduledListModel::SplitCountRole).toLongLong();
        for (qint64 count = 1; count <= UnscheduledListModel::MaxSplit; ++count)
            add(UnscheduledListModel::splitText(count), count == chosen,
                [this, count](int at) { m_model.chooseSplit(at, count); });
        break;
    }
    case Part::none:
    case Part::open:
        break;
    }
}

void UnscheduledListView::mousePressEvent(QMouseEvent* event)
{
    PaintedListView::mousePressEvent(event);
    delegate().setPressed(pressedRow(), pressedPart());
    viewport()->update();
}

void UnscheduledListView::mouseReleaseEvent(QMouseEvent* event)
{
    delegate().setPressed({}, PaintedRowDelegate::NoPart);
    viewport()->update();
    PaintedListView::mouseReleaseEvent(event);
}

QMimeData* UnscheduledListView::rowDragData(const QModelIndex& index) const
{
    return m_model.payload(index.row()).toMimeData();
}

// The card is drawn small enough to see where it lands.
QPixmap UnscheduledListView::rowDragPicture(const QModelIndex& index) const
{
    const QPixmap card = rowPicture(index, 1.0);
    const qreal ratio = card.devicePixelRatio();
    const int width = std::min(int(card.deviceIndependentSize().width()), 240);
    QPixmap shown = card.scaledToWidth(int(width * ratio), Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    return shown;
}
