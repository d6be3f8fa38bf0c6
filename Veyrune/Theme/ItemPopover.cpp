#include "ItemPopover.h"

#include "Symbols.h"
#include "TextStyle.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* passive(QLabel* label)
{
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

ItemPopover::ItemPopover(const QString& symbol, const QColor& color, const QString& title, QWidget* parent)
    : PopoverFrame(parent)
{
    setAccessibleName(title);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* row = new QPushButton(this);
    row->setObjectName(QStringLiteral("popoverRow"));
    row->setAccessibleName(QStringLiteral("Open %1").arg(title));
    row->setFlat(true);
    // Return presses the row as it would in a dialog; the popover is not one.
    row->setAutoDefault(true);
    row->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    auto* icon = passive(new QLabel(row));
    icon->setObjectName(QStringLiteral("popoverIcon"));
    icon->setFixedSize(20, 20);
    icon->setPixmap(
        Symbols::pixmap(symbol, QSize(20, 20), ReadableColor::mark(color, palette()), devicePixelRatioF()));
    auto* text = passive(new QLabel(title, row));
    text->setObjectName(QStringLiteral("popoverTitle"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMaximumWidth(320);
    auto* chevron = passive(new QLabel(row));
    chevron->setPixmap(Symbols::pixmap(QStringLiteral("chevron.right"), QSize(14, 14),
        TextStyle::color(TextStyle::Color::Secondary, palette()), devicePixelRatioF()));
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    layout->addWidget(chevron);
    outer->addWidget(row);
    row->setMinimumHeight(layout->sizeHint().height());
    row->setMinimumWidth(layout->sizeHint().width());
    setFocusProxy(row);

    connect(row, &QPushButton::clicked, this, [this] {
        m_pressed = true;
        close();
        Q_EMIT rowPressed();
    });
}

void ItemPopover::showBelow(const QRect& anchor)
{
    placeBeside(anchor, PopoverPlacement::Alignment::Centred);
    show();
    setFocus(Qt::PopupFocusReason);
}

void ItemPopover::hideEvent(QHideEvent* event)
{
    PopoverFrame::hideEvent(event);
    if (!m_pressed)
        Q_EMIT dismissed();
}
