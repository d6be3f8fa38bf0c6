#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Theme/ItemPopover.h"

#include <QPointer>
#include <QTimer>

#include <optional>

// The one popover a calendar view shows at a time, naming a clicked item;
// its row hands the item on. An opening that closes by itself gets the
// whole while each time, and a popover closed sooner in any way stops its
// timer, so an earlier opening never closes a later one.
class CalendarPopover : public QObject
{
    Q_OBJECT

public:
    // How long an untouched popover that closes by itself stays.
    static constexpr int CloseMs = 5000;
    enum class Closing { byItself, byUser };

    explicit CalendarPopover(QWidget& owner);

    // Opens the item's popover under `anchor` (in the owner's coordinates), closing any other.
    void open(const CalendarEventItem& item, const QRect& anchor, const QString& name, Closing closing);
    // The open popover, if any; a closed one lingers until deleted.
    ItemPopover* shown() const { return m_popover && m_popover->isVisible() ? m_popover : nullptr; }
    std::optional<QUuid> itemId() const;

Q_SIGNALS:
    void rowPressed(const CalendarEventItem& item);

private:
    QWidget& m_owner;
    QPointer<ItemPopover> m_popover;
    std::optional<CalendarEventItem> m_item;
    QTimer m_timer;
};
