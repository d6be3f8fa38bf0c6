#include "CalendarItemDetail.h"

#include "Veyrune/Calendar/State/ItemDetailRows.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TintedChip.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* plain(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The kind's badge: its name in the item's colour, on a wash of it (the
// theme's one chip, shaded again when the palette changes).
QLabel* badge(const CalendarEventItem& item, QWidget* parent)
{
    auto* chip = new TintedChip(item.typeLabel(), item.color(), parent);
    chip->setObjectName(QStringLiteral("itemDetailKind"));
    return chip;
}

QLabel* mark(const QString& text, QWidget* parent)
{
    QLabel* label = plain(text, parent);
    label->setAccessibleName(text);
    TextStyle::setSize(*label, TextStyle::Size::Caption);
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    return label;
}

} // namespace

CalendarItemDetail::CalendarItemDetail(
    const CalendarEventItem& item, const CalendarSources& sources, bool use24HourFormat, QWidget* parent)
    : QDialog(parent)
    , m_item(item)
{
    setObjectName(QStringLiteral("calendarItemDetail"));
    setWindowTitle(item.displayTitle());
    setAccessibleName(item.displayTitle());
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(380);

    auto* header = new QHBoxLayout;
    header->addWidget(badge(item, this));
    if (item.isRecurring())
        header->addWidget(mark(QStringLiteral("↻ Repeats"), this));
    if (item.isAutoScheduled())
        header->addWidget(mark(QStringLiteral("✦ Auto-scheduled"), this));
    header->addStretch(1);

    QLabel* title = plain(item.displayTitle(), this);
    title->setObjectName(QStringLiteral("itemDetailTitle"));
    TextStyle::setSize(*title, TextStyle::Size::Headline, QFont::Bold);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto* rows = new QFormLayout;
    rows->setLabelAlignment(Qt::AlignLeft);
    for (const DetailRow& row : detailRows(item, sources, use24HourFormat)) {
        QLabel* caption = plain(row.label, this);
        TextStyle::setColor(*caption, TextStyle::Color::Secondary);
        QLabel* value = plain(row.value, this);
        value->setObjectName(QStringLiteral("itemDetail:") + row.label);
        value->setAccessibleName(row.label);
        rows->addRow(caption, value);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("itemDetailClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    if (!item.isPeriod() && item.itemCase() != CalendarEventItem::Case::holiday) {
        QPushButton* open = buttons->addButton(QStringLiteral("Open"), QDialogButtonBox::AcceptRole);
        open->setObjectName(QStringLiteral("itemDetailOpen"));
        open->setDefault(true);
        connect(open, &QPushButton::clicked, this, [this] {
            accept();
            Q_EMIT openRequested(m_item);
        });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addLayout(header);
    layout->addWidget(title);
    layout->addWidget(divider);
    layout->addLayout(rows);
    layout->addStretch(1);
    layout->addWidget(buttons);
}
