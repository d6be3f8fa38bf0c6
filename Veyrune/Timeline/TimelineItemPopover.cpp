#include "Veyrune/Timeline/TimelineItemPopover.h"

#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Theme/Symbols.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QLabel* passive(QLabel* label)
{
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QString symbolOf(const CalendarEventItem& item)
{
    // The odyssey's own symbol is the program's mark, drawn in the odyssey's colour.
    if (item.itemCase() == CalendarEventItem::Case::odyssey)
        return QStringLiteral("veyrune.circle.fill");
    return item.iconName();
}

} // namespace

TimelineItemPopover::TimelineItemPopover(
    const CalendarEventItem& item, NotificationCenter& center, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_item(item)
    , m_center(center)
{
    setObjectName(QStringLiteral("timelineItemPopover"));
    setAccessibleName(item.displayTitle());
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* row = new QPushButton(this);
    row->setObjectName(QStringLiteral("popoverRow"));
    row->setAccessibleName(QStringLiteral("Open %1").arg(item.displayTitle()));
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    auto* icon = passive(new QLabel(row));
    icon->setObjectName(QStringLiteral("popoverIcon"));
    icon->setFixedSize(20, 20);
    icon->setPixmap(Symbols::pixmap(symbolOf(item), QSize(20, 20), item.color(), devicePixelRatioF()));
    auto* title = passive(new QLabel(item.displayTitle(), row));
    title->setObjectName(QStringLiteral("popoverTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setMaximumWidth(320);
    auto* chevron = passive(new QLabel(row));
    chevron->setPixmap(Symbols::pixmap(QStringLiteral("chevron.right"), QSize(12, 12),
        palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
    layout->addWidget(icon);
    layout->addWidget(title, 1);
    layout->addWidget(chevron);
    outer->addWidget(row);
    row->setMinimumHeight(layout->sizeHint().height());
    row->setMinimumWidth(layout->sizeHint().width());

    connect(row, &QPushButton::clicked, this, [this] {
        m_pressed = true;
        Q_EMIT rowPressed();
        close();
        openEntity(m_item, m_center);
    });
}

void TimelineItemPopover::showBelow(const QRect& anchor)
{
    adjustSize();
    QPoint at(anchor.center().x() - width() / 2, anchor.bottom() + 4);
    if (const QScreen* screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect area = screen->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        if (at.y() + height() > area.bottom())
            at.setY(anchor.top() - height() - 4);
    }
    move(at);
    show();
}

void TimelineItemPopover::openEntity(const CalendarEventItem& item, NotificationCenter& center)
{
    center.post(AppNotification::OpenEntityFromTimeline, {},
        { { QStringLiteral("entityId"), QVariant::fromValue(item.originalId()) },
            { QStringLiteral("entityType"), item.typeLabel() } });
}

void TimelineItemPopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (!m_pressed)
        Q_EMIT dismissed();
}
