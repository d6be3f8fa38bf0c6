#include "RescheduleSheet.h"

#include "Veyrune/Calendar/CalendarKind.h"
#include "Veyrune/Models/ItemFamily.h"

#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/CappedTextView.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/MonthCalendar.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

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

// What the sheet is for, on an orange band under its warning mark.
QFrame* notice(const QString& title, QWidget* parent)
{
    const QColor orange = SectionLook::named(QStringLiteral("orange"));
    // Square, across the sheet's whole width, with no edge of its own.
    auto* band = CardFrame::notice(orange, 0, parent);
    band->setObjectName(QStringLiteral("rescheduleNotice"));
    band->setTintOpacity(0.1);
    band->setEdge(CardFrame::Edge::none);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    // As tall as a line of the second title size.
    const int side = qRound(QFontMetricsF(TextStyle::font(TextStyle::Size::Title2, band->font())).height());
    row->addWidget(Symbols::label(QStringLiteral("exclamationmark.triangle.fill"),
                       ReadableColor::mark(orange, band->palette()), side, band),
        0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(8);
    QLabel* titleLabel = heading(title, band);
    titleLabel->setObjectName(QStringLiteral("rescheduleTitle"));
    words->addWidget(titleLabel);
    QLabel* subtitle = text(QStringLiteral("Update the date and time for this item."), band);
    TextStyle::setSize(*subtitle, TextStyle::Size::Subheadline);
    TextStyle::setColor(*subtitle, TextStyle::Color::Secondary);
    words->addWidget(subtitle);
    row->addLayout(words, 1);
    return band;
}

// Where the item stands now, on a quiet grey box.
QFrame* currentDate(const DraggableCalendarEvent& payload, QWidget* parent)
{
    auto* box = CardFrame::notice(SectionLook::named(QStringLiteral("gray")), 8, parent);
    box->setObjectName(QStringLiteral("rescheduleCurrentBox"));
    box->setTintOpacity(0.1);
    box->setEdge(CardFrame::Edge::none);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    QLabel* caption = text(QStringLiteral("Current Date"), box);
    TextStyle::setSize(*caption, TextStyle::Size::Subheadline);
    TextStyle::setColor(*caption, TextStyle::Color::Secondary);
    column->addWidget(caption);
    QLabel* current = text(DateText::format(payload.startDate, DateStyle::long_, TimeStyle::none, QLocale())
            + QStringLiteral(" at ")
            + DateText::format(payload.startDate, DateStyle::none, TimeStyle::short_, QLocale()),
        box);
    current->setObjectName(QStringLiteral("rescheduleCurrentDate"));
    column->addWidget(current);
    return box;
}

// A heading over its field, closer to it than the groups stand to each other.
QVBoxLayout* group(QLabel* heading, QWidget* field)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    column->addWidget(heading);
    column->addWidget(field);
    return column;
}

// The reason's box grows with its text from three lines to six, then scrolls.
void growWithText(CappedTextView& editor, int fewest, int most)
{
    const auto fit = [&editor, fewest, most] {
        editor.setFixedHeight(
            std::clamp(editor.textHeight(), editor.heightForLines(fewest), editor.heightForLines(most)));
    };
    QObject::connect(&editor, &CappedTextView::textHeightChanged, &editor, fit);
    fit();
}

} // namespace

RescheduleSheet::RescheduleSheet(const DraggableCalendarEvent& payload, const QDateTime& newStart,
    RescheduleSheetState::Carry carry, QWidget* parent)
    : QDialog(parent)
    , m_state(new RescheduleSheetState(std::move(carry), this))
    , m_newStart(new QDateTimeEdit(newStart.toLocalTime(), this))
    , m_reason(new CappedTextView(this))
    , m_failure(SectionLook::captionLabel(QString(), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_confirm(new QPushButton(this))
    , m_content(new QWidget(this))
{
    const QString title = titleOf(payload);
    setObjectName(QStringLiteral("rescheduleSheet"));
    setWindowTitle(title);
    setAccessibleName(title);
    setWindowModality(Qt::WindowModal);

    // The band runs edge to edge over the sheet's padded column.
    auto* sheet = new QVBoxLayout(this);
    sheet->setContentsMargins(0, 0, 0, 0);
    sheet->setSpacing(0);
    setMinimumWidth(380);
    m_band = notice(title, this);
    sheet->addWidget(m_band);
    // The fields scroll under the band where the screen is short.
    auto* layout = new QVBoxLayout(m_content);
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(20);
    QScrollArea* scroll = ScrollPage::wrap(m_content, title, this);
    scroll->setObjectName(QStringLiteral("rescheduleScroll"));
    sheet->addWidget(scroll, 1);
    layout->addWidget(currentDate(payload, this));

    m_newStart->setObjectName(QStringLiteral("rescheduleNewDate"));
    m_newStart->setDisplayFormat(DateText::shortDateTimeFormat(locale()));
    m_newStart->setAccessibleName(QStringLiteral("Select new date and time"));
    MonthCalendar::popUpFrom(*m_newStart);
    layout->addLayout(group(heading(QStringLiteral("New Date"), this), m_newStart));

    m_reason->setObjectName(QStringLiteral("rescheduleReason"));
    m_reason->setAccessibleName(QStringLiteral("Reason"));
    m_reason->setPlaceholderText(QStringLiteral("Enter reason for rescheduling"));
    m_reason->setTabChangesFocus(true);
    growWithText(*m_reason, 3, 6);
    QVBoxLayout* reason = group(heading(QStringLiteral("Reason (Optional)"), this), m_reason);
    reason->addWidget(&TextCap::hold(*m_reason, QLatin1StringView("reschedule_reason")).note());
    layout->addLayout(reason);

    // Why the last try did not move the item, above the buttons that try again or give up.
    m_failure->setObjectName(QStringLiteral("rescheduleError"));
    m_failure->setWordWrap(true);
    SectionLook::setTextColor(*m_failure, SectionLook::named(QStringLiteral("red")));
    layout->addWidget(m_failure);

    // Cancel at the leading edge and the sheet's action filled at the
    // trailing one, sharing the row.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_cancel->setObjectName(QStringLiteral("rescheduleCancel"));
    m_cancel->setAutoDefault(false);
    m_confirm->setObjectName(QStringLiteral("rescheduleConfirm"));
    m_confirm->setDefault(true);
    ButtonLook::setFilled(*m_confirm, {}, ButtonLook::Shape::capsule);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_confirm, 1);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        m_state->confirm({ this->newStart(), this->reason() });
    });
    connect(m_state, &RescheduleSheetState::changed, this, &RescheduleSheet::refresh);
    connect(m_state, &RescheduleSheetState::confirmed, this, &QDialog::accept);
    layout->addLayout(buttons);
    refresh();
}

QSize RescheduleSheet::sizeHint() const
{
    // Opens tall enough for the band and every field, so it scrolls only on a short screen.
    const int width = std::max({ minimumWidth(), m_band->sizeHint().width(), m_content->sizeHint().width() });
    const auto heightOf = [width](const QWidget& part) {
        return part.hasHeightForWidth() ? part.heightForWidth(width) : part.sizeHint().height();
    };
    return QSize(width, heightOf(*m_band) + heightOf(*m_content));
}

void RescheduleSheet::reject()
{
    // A move under way cannot be called back: the sheet stays to show how it ends.
    if (!m_state->isRescheduling())
        QDialog::reject();
}

void RescheduleSheet::refresh()
{
    const bool busy = m_state->isRescheduling();
    BusyBar::label(*m_confirm, busy, QStringLiteral("Confirm Reschedule"), QStringLiteral("Rescheduling"),
        BusyBar::Indicator::WhiteRing);
    m_confirm->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    m_newStart->setEnabled(!busy);
    m_reason->setReadOnly(busy);
    m_failure->setText(m_state->failure());
    m_failure->setVisible(!m_state->failure().isEmpty());
}

QDateTime RescheduleSheet::newStart() const
{
    return m_newStart->dateTime();
}

QString RescheduleSheet::reason() const
{
    return m_reason->toPlainText();
}
