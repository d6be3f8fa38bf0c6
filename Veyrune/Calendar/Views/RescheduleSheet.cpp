#include "RescheduleSheet.h"

#include "Veyrune/Calendar/CalendarKind.h"
#include "Veyrune/Models/ItemFamily.h"

#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/CappedTextView.h"
#include "Veyrune/Theme/MonthCalendar.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* text(const QString& words, QWidget* parent)
{
    auto* label = new QLabel(words, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel* heading(const QString& words, QWidget* parent)
{
    QLabel* label = text(words, parent);
    TextStyle::setSize(*label, TextStyle::Size::Headline, QFont::DemiBold);
    return label;
}

// The sheet moves a dated item and is named after its kind; any other
// payload reads as an event's.
QString titleOf(const DraggableCalendarEvent& payload)
{
    QStringView kind = ItemFamily<ItemKind::event>::title;
    const std::optional<CalendarKind> named = payload.eventType.kind();
    if (named && !named->step) {
        visitFamily(named->kind, [&](auto family) {
            if constexpr (decltype(family)::dated)
                kind = decltype(family)::title;
        });
    }
    return QStringLiteral("Reschedule ") + kind.toString();
}

} // namespace

RescheduleSheet::RescheduleSheet(
    const DraggableCalendarEvent& payload, const QDateTime& newStart, QWidget* parent)
    : QDialog(parent)
    , m_newStart(new QDateTimeEdit(newStart.toLocalTime(), this))
    , m_reason(new CappedTextView(this))
{
    const QString title = titleOf(payload);
    setObjectName(QStringLiteral("rescheduleSheet"));
    setWindowTitle(title);
    setAccessibleName(title);
    setWindowModality(Qt::WindowModal);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    setMinimumWidth(380);
    QLabel* titleLabel = text(title, this);
    TextStyle::setSize(*titleLabel, TextStyle::Size::Title2, QFont::Bold);
    layout->addWidget(titleLabel);
    QLabel* subtitle = text(QStringLiteral("Update the date and time for this item."), this);
    TextStyle::setColor(*subtitle, TextStyle::Color::Secondary);
    layout->addWidget(subtitle);

    QLabel* currentCaption = text(QStringLiteral("Current Date"), this);
    TextStyle::setColor(*currentCaption, TextStyle::Color::Secondary);
    layout->addWidget(currentCaption);
    QLabel* current = text(DateText::format(payload.startDate, DateStyle::medium, TimeStyle::none, QLocale())
            + QStringLiteral(" at ")
            + DateText::format(payload.startDate, DateStyle::none, TimeStyle::short_, QLocale()),
        this);
    current->setObjectName(QStringLiteral("rescheduleCurrentDate"));
    layout->addWidget(current);

    layout->addWidget(heading(QStringLiteral("New Date"), this));
    m_newStart->setObjectName(QStringLiteral("rescheduleNewDate"));
    m_newStart->setDisplayFormat(DateText::shortDateTimeFormat(locale()));
    m_newStart->setAccessibleName(QStringLiteral("Select new date and time"));
    MonthCalendar::popUpFrom(*m_newStart);
    layout->addWidget(m_newStart);

    layout->addWidget(heading(QStringLiteral("Reason (Optional)"), this));
    m_reason->setObjectName(QStringLiteral("rescheduleReason"));
    m_reason->setAccessibleName(QStringLiteral("Reason"));
    m_reason->setPlaceholderText(QStringLiteral("Enter reason for rescheduling"));
    m_reason->setTabChangesFocus(true);
    m_reason->setFixedHeight(m_reason->fontMetrics().lineSpacing() * 4 + 12);
    layout->addWidget(m_reason);
    layout->addWidget(&TextCap::hold(*m_reason, QLatin1StringView("reschedule_reason")).note());

    // The sheets' foot: Cancel at the leading edge, the sheet's action filled at the trailing one.
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("rescheduleCancel"));
    cancel->setAutoDefault(false);
    auto* confirm = new QPushButton(QStringLiteral("Confirm Reschedule"), this);
    confirm->setObjectName(QStringLiteral("rescheduleConfirm"));
    confirm->setDefault(true);
    ButtonLook::setFilled(*confirm, {}, ButtonLook::Shape::capsule);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(buttons);
}

QDateTime RescheduleSheet::newStart() const
{
    return m_newStart->dateTime();
}

QString RescheduleSheet::reason() const
{
    return m_reason->toPlainText();
}
