#include "AppointmentRescheduleSheet.h"

#include "Veyrune/Detail/Dated/State/DatedStart.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/CappedTextView.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/MonthCalendar.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*label, TextStyle::Size::Headline, QFont::DemiBold);
    return label;
}

QString whenText(const QDateTime& start)
{
    return DateText::format(start, DateStyle::long_, TimeStyle::none, QLocale()) + QStringLiteral(" at ")
        + DateText::format(start, DateStyle::none, TimeStyle::short_, QLocale());
}

QLabel* subheadline(const QString& text, QWidget* parent)
{
    QLabel* label = SectionLook::secondaryLabel(text, parent);
    TextStyle::setSize(*label, TextStyle::Size::Subheadline);
    label->setWordWrap(true);
    return label;
}

// What rescheduling does, before anything else.
QFrame* notice(QWidget* parent)
{
    auto* box = CardFrame::notice(SectionLook::named(QStringLiteral("orange")), 12, parent);
    box->setObjectName(QStringLiteral("rescheduleNotice"));
    box->setTintOpacity(0.1);
    box->setEdge(CardFrame::Edge::none);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(
        Symbols::label(QStringLiteral("exclamationmark.triangle.fill"),
            ReadableColor::mark(SectionLook::named(QStringLiteral("orange")), box->palette()), 22, box),
        0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(8);
    words->addWidget(heading(QStringLiteral("Reschedule Appointment"), box));
    words->addWidget(
        subheadline(QStringLiteral("This will notify all attendees about the schedule change."), box));
    layout->addLayout(words, 1);
    return box;
}

// The start as it stands, or a quiet "Not set", on a faint grey patch across the sheet.
CardFrame* currentBox(QLabel& when, QLabel& notSet, QWidget* parent)
{
    auto* box = new CardFrame(CardFrame::Surface::tinted, parent);
    box->setObjectName(QStringLiteral("rescheduleCurrentBox"));
    box->setHue(SectionLook::named(QStringLiteral("gray")));
    box->setTintOpacity(0.1);
    box->setEdge(CardFrame::Edge::none);
    box->setRadius(8);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    QLabel* caption = SectionLook::secondaryLabel(QStringLiteral("Current Date"), box);
    TextStyle::setSize(*caption, TextStyle::Size::Subheadline);
    layout->addWidget(caption);
    when.setParent(box);
    when.setObjectName(QStringLiteral("rescheduleCurrentDate"));
    when.setTextFormat(Qt::PlainText);
    layout->addWidget(&when);
    notSet.setParent(box);
    notSet.setObjectName(QStringLiteral("rescheduleNotSet"));
    TextStyle::setColor(notSet, TextStyle::Color::Secondary);
    layout->addWidget(&notSet);
    return box;
}

// The reason's editor on a faint grey patch with a grey edge, its own frame and fill gone.
CardFrame* reasonBox(QPlainTextEdit& editor, QWidget* parent)
{
    auto* box = new CardFrame(CardFrame::Surface::tinted, parent);
    box->setHue(SectionLook::named(QStringLiteral("gray")));
    box->setTintOpacity(0.1);
    box->setRadius(8);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 8);
    editor.setParent(box);
    editor.setFrameShape(QFrame::NoFrame);
    editor.viewport()->setAutoFillBackground(false);
    editor.setAutoFillBackground(false);
    layout->addWidget(&editor);
    return box;
}

} // namespace

AppointmentRescheduleSheet::AppointmentRescheduleSheet(DatedStart& start, QWidget* parent)
    : QDialog(parent)
    , m_start(start)
    , m_current(new QLabel(this))
    , m_notSet(new QLabel(QStringLiteral("Not set"), this))
    , m_newStart(new QDateTimeEdit(this))
    , m_reason(new CappedTextView(this))
    , m_reasonHint(
          SectionLook::captionLabel(QStringLiteral("Please provide a reason for the reschedule"), this))
    , m_attendees(SectionLook::captionLabel(QString(), this))
    , m_error(SectionLook::captionLabel(QString(), this))
    , m_confirm(new QPushButton(this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_content(new QWidget(this))
{
    const QString title = QStringLiteral("Reschedule Appointment");
    setObjectName(QStringLiteral("appointmentRescheduleSheet"));
    setWindowTitle(title);
    setAccessibleName(title);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(480);

    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    layout->addWidget(notice(this));

    layout->addWidget(currentBox(*m_current, *m_notSet, this));

    auto* next = new QVBoxLayout;
    next->setSpacing(8);
    QLabel* nextTitle = heading(QStringLiteral("New Date"), this);
    next->addWidget(nextTitle);
    m_newStart->setObjectName(QStringLiteral("rescheduleNewDate"));
    m_newStart->setDisplayFormat(DateText::shortDateTimeFormat(locale()));
    m_newStart->setAccessibleName(QStringLiteral("Select new date and time"));
    MonthCalendar::popUpFrom(*m_newStart);
    nextTitle->setBuddy(m_newStart);
    next->addWidget(m_newStart);
    layout->addLayout(next);

    auto* reason = new QVBoxLayout;
    reason->setSpacing(8);
    QLabel* reasonTitle = heading(QStringLiteral("Reason for Reschedule"), this);
    reason->addWidget(reasonTitle);
    m_reason->setObjectName(QStringLiteral("rescheduleReason"));
    m_reason->setAccessibleName(QStringLiteral("Reason for Reschedule"));
    m_reason->setMinimumHeight(100);
    m_reason->setTabChangesFocus(true);
    reasonTitle->setBuddy(m_reason);
    reason->addWidget(reasonBox(*m_reason, this));
    reason->addWidget(&TextCap::hold(*m_reason, QLatin1StringView("reschedule_reason")).note());
    m_reasonHint->setObjectName(QStringLiteral("rescheduleReasonHint"));
    SectionLook::setTextColor(*m_reasonHint, SectionLook::named(QStringLiteral("red")));
    reason->addWidget(m_reasonHint);
    layout->addLayout(reason);

    // Who hears of the move: the blue people before their count.
    m_attendees->setObjectName(QStringLiteral("rescheduleAttendees"));
    m_attendeesRow = new QWidget(this);
    auto* attendeesLayout = new QHBoxLayout(m_attendeesRow);
    attendeesLayout->setContentsMargins(12, 0, 0, 0);
    attendeesLayout->setSpacing(8);
    attendeesLayout->addWidget(Symbols::label(QStringLiteral("person.2.fill"),
        ReadableColor::mark(SectionLook::named(QStringLiteral("blue")), palette()), 16, m_attendeesRow));
    attendeesLayout->addWidget(m_attendees, 1);
    layout->addWidget(m_attendeesRow);
    m_error->setObjectName(QStringLiteral("rescheduleError"));
    m_error->setWordWrap(true);
    SectionLook::setTextColor(*m_error, SectionLook::named(QStringLiteral("red")));
    layout->addWidget(m_error);

    m_confirm->setObjectName(QStringLiteral("rescheduleConfirm"));
    m_confirm->setDefault(true);
    ButtonLook::setFilled(*m_confirm, SectionLook::named(QStringLiteral("blue")));
    TextStyle::setSize(*m_confirm, TextStyle::Size::Body, QFont::DemiBold);
    m_confirm->setMinimumHeight(m_confirm->fontMetrics().height() + 24);
    layout->addWidget(m_confirm);
    layout->addStretch(1);
    // The sheet's words scroll on a short screen; Cancel stays in reach below them.
    QScrollArea* scroll = ScrollPage::wrap(m_content, title, this);
    scroll->setObjectName(QStringLiteral("rescheduleScroll"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 20, 20);
    frame->setSpacing(0);
    frame->addWidget(scroll, 1);
    m_cancel->setObjectName(QStringLiteral("rescheduleCancel"));
    frame->addWidget(m_cancel, 0, Qt::AlignRight);

    // The picker shows the new start, else the current one, else now; only a
    // pick of the user's sets it.
    m_newStart->setDateTime(
        m_start.newStart().value_or(m_start.currentStart().value_or(Clock::now())).toLocalTime());
    m_reason->setPlainText(m_start.reason());
    connect(m_newStart, &QDateTimeEdit::dateTimeChanged, this,
        [this](const QDateTime& picked) { m_start.setNewStart(picked); });
    connect(
        m_reason, &QPlainTextEdit::textChanged, this, [this] { m_start.setReason(m_reason->toPlainText()); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_start.confirm(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_start, &DatedStart::changed, this, &AppointmentRescheduleSheet::refresh);
    connect(&m_start, &DatedStart::rescheduled, this, &QDialog::accept);
    refresh();
}

QSize AppointmentRescheduleSheet::sizeHint() const
{
    const QMargins frame = layout()->contentsMargins();
    const int width = std::max(minimumWidth(), m_content->sizeHint().width() + frame.right());
    const int content = m_content->hasHeightForWidth() ? m_content->heightForWidth(width - frame.right())
                                                       : m_content->sizeHint().height();
    return QSize(width, content + m_cancel->sizeHint().height() + frame.bottom());
}

void AppointmentRescheduleSheet::refresh()
{
    const bool busy = m_start.isRescheduling();
    const std::optional<QDateTime> current = m_start.currentStart();
    if (current)
        m_current->setText(whenText(*current));
    m_current->setVisible(current.has_value());
    m_notSet->setVisible(!current.has_value());
    m_confirm->setText(busy ? QStringLiteral("Rescheduling...") : QStringLiteral("Reschedule Appointment"));
    m_confirm->setIcon(
        busy ? QIcon() : Symbols::tinted(QStringLiteral("calendar.badge.clock"), ThemeColors::onFill()));
    BusyBar::besideWords(*m_confirm, busy, m_confirm->text(), BusyBar::Indicator::WhiteRing);
    m_confirm->setEnabled(m_start.canConfirm());
    m_cancel->setEnabled(!busy);
    m_newStart->setEnabled(!busy);
    m_reason->setReadOnly(busy);
    m_reasonHint->setVisible(m_start.reasonMissing());
    const int attendees = m_start.attendeeCount();
    m_attendeesRow->setVisible(attendees > 0);
    m_attendees->setText(QStringLiteral("%1 attendee(s) will be notified").arg(attendees));
    m_error->setText(m_start.error().value_or(QString()));
    m_error->setVisible(m_start.error().has_value());
}
