#include "DateTimeMenuField.h"

#include "Veyrune/Theme/VeyruneStyle.h"

#include "AccentTint.h"
#include "MonthCalendar.h"
#include "PopoverFrame.h"
#include "SpringTurn.h"
#include "Symbols.h"
#include "TextStyle.h"

#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int Inset = 12;
constexpr int ChevronSize = 10;
constexpr int Gap = 6;
constexpr qreal OpenTurn = 180;

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    TextStyle::setSize(*label, TextStyle::Size::Subheadline, QFont::Medium);
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// The locale's short date with the year in full and a numeric month and day
// in two digits ("01/05/2026"). A month or day the locale writes as a word
// ("MMM", "ddd") stays a word, and quoted literal text is left as it is.
QString fullDateFormat(const QString& shortFormat)
{
    QString format;
    qsizetype at = 0;
    while (at < shortFormat.size()) {
        const QChar letter = shortFormat[at];
        if (letter == u'\'') {
            const qsizetype close = shortFormat.indexOf(u'\'', at + 1);
            const qsizetype end = close < 0 ? shortFormat.size() : close + 1;
            format += shortFormat.sliced(at, end - at);
            at = end;
            continue;
        }
        qsizetype run = 1;
        while (at + run < shortFormat.size() && shortFormat[at + run] == letter)
            ++run;
        if (letter == u'y')
            format += QStringLiteral("yyyy");
        else if ((letter == u'M' || letter == u'd') && run <= 2)
            format += QString(2, letter);
        else
            format += shortFormat.sliced(at, run);
        at += run;
    }
    return format;
}

// The date as above, then the locale's short time.
QString shownText(const QDateTime& instant, const QLocale& locale)
{
    const QDateTime local = instant.toLocalTime();
    return locale.toString(local.date(), fullDateFormat(locale.dateFormat(QLocale::ShortFormat)))
        + QStringLiteral(", ") + locale.toString(local.time(), DateText::shortTimeFormat(locale));
}

} // namespace

// The popup's pickers read the field's date; a change in either writes the
// whole new date back through the field's signal.
class DateTimeMenuField::Popup : public PopoverFrame
{
public:
    Popup(DateTimeMenuField& field, ThemeManager& theme)
        : PopoverFrame(&field)
        , m_field(field)
        , m_calendar(new MonthCalendar(QStringLiteral("Date"), this))
        , m_time(new QTimeEdit(this))
    {
        setObjectName(QStringLiteral("dateMenuPopup"));
        setAccessibleName(field.accessibleName());
        setFixedWidth(field.m_popupWidth);

        auto* today = new QPushButton(QStringLiteral("Today"), this);
        today->setObjectName(QStringLiteral("dateToday"));
        auto* tomorrow = new QPushButton(QStringLiteral("Tomorrow"), this);
        tomorrow->setObjectName(QStringLiteral("dateTomorrow"));
        auto* picks = new QHBoxLayout;
        picks->setSpacing(8);
        picks->addWidget(today);
        picks->addStretch(1);
        picks->addWidget(tomorrow);

        m_calendar->setObjectName(QStringLiteral("dateCalendar"));
        m_time->setObjectName(QStringLiteral("dateTime"));
        m_time->setAccessibleName(QStringLiteral("Time"));
        m_time->setDisplayFormat(DateText::shortTimeFormat(QLocale()));
        m_time->setButtonSymbols(QAbstractSpinBox::NoButtons);
        m_time->setAlignment(Qt::AlignHCenter);
        // The pickers take the theme's tint, as the program's other accents do.
        AccentTint::follow(*m_calendar, theme);
        AccentTint::follow(*m_time, theme);
        // The time is drawn larger than the popup's words, as it is what the
        // popup is for; the month keeps their size, since at 1.15 times it
        // would no longer fit the popup's 300 less its sides.
        m_time->setFont(TextStyle::scaled(m_time->font(), 1.3));

        auto* layout = new QVBoxLayout(this);
        const int padding = field.m_popupPadding;
        layout->setContentsMargins(padding, padding, padding, padding);
        layout->setSpacing(24);
        layout->addLayout(picks);
        auto* day = new QVBoxLayout;
        day->setSpacing(12);
        day->addWidget(sectionTitle(QStringLiteral("Date"), this));
        day->addWidget(m_calendar);
        layout->addLayout(day);
        auto* time = new QVBoxLayout;
        time->setSpacing(12);
        time->addWidget(sectionTitle(QStringLiteral("Time"), this));
        time->addWidget(m_time);
        layout->addLayout(time);

        connect(today, &QPushButton::clicked, &field, &DateTimeMenuField::todayChosen);
        connect(tomorrow, &QPushButton::clicked, &field, &DateTimeMenuField::tomorrowChosen);
        connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
            if (m_showing)
                return;
            const QDateTime shown = m_field.date().toLocalTime();
            Q_EMIT m_field.dateEdited(QDateTime(m_calendar->selectedDate(), shown.time()));
        });
        connect(m_time, &QTimeEdit::timeChanged, this, [this](QTime chosen) {
            if (m_showing)
                return;
            const QDateTime shown = m_field.date().toLocalTime();
            Q_EMIT m_field.dateEdited(QDateTime(shown.date(), QTime(chosen.hour(), chosen.minute())));
        });
        show(field.date());
    }

    void show(const QDateTime& date)
    {
        m_showing = true;
        const QDateTime local = date.toLocalTime();
        m_calendar->setSelectedDate(local.date());
        m_time->setTime(local.time());
        m_showing = false;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        PopoverFrame::keyPressEvent(event);
    }

    void hideEvent(QHideEvent* event) override
    {
        PopoverFrame::hideEvent(event);
        deleteLater();
        Q_EMIT m_field.openChanged(false);
        m_field.update();
    }

private:
    DateTimeMenuField& m_field;
    MonthCalendar* m_calendar;
    QTimeEdit* m_time;
    bool m_showing = false;
};

DateTimeMenuField::DateTimeMenuField(ThemeManager& theme, const QString& name, QWidget* parent)
    : QAbstractButton(parent)
    , m_theme(theme)
    , m_chevron(SpringTurn::chevron(this))
{
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] { setOpen(!isOpen()); });
    connect(this, &DateTimeMenuField::openChanged, m_chevron,
        [this](bool open) { m_chevron->turnTo(open ? OpenTurn : 0); });
    connect(m_chevron, &SpringTurn::turned, this, qOverload<>(&QWidget::update));
}

DateTimeMenuField::~DateTimeMenuField() = default;

void DateTimeMenuField::setDate(const QDateTime& date)
{
    if (date == m_date)
        return;
    m_date = date;
    setAccessibleDescription(text());
    if (m_popup)
        m_popup->show(m_date);
    updateGeometry();
    update();
}

bool DateTimeMenuField::isOpen() const
{
    return m_popup && m_popup->isVisible();
}

QWidget* DateTimeMenuField::popup() const
{
    return isOpen() ? m_popup.data() : nullptr;
}

void DateTimeMenuField::setOpen(bool open)
{
    if (open == isOpen())
        return;
    if (!open) {
        m_popup->close();
        return;
    }
    m_popup = new Popup(*this, m_theme);
    m_popup->placeBeside(PopoverFrame::globalRect(*this), PopoverPlacement::Alignment::Leading);
    m_popup->QWidget::show();
    Q_EMIT openChanged(true);
    update();
}

qreal DateTimeMenuField::chevronTurn() const
{
    return m_chevron->degrees();
}

QString DateTimeMenuField::text() const
{
    return shownText(m_date, QLocale());
}

QSize DateTimeMenuField::sizeHint() const
{
    const QFontMetrics metrics(TextStyle::font(TextStyle::Size::Title3, font()));
    return { Inset + metrics.horizontalAdvance(text()) + Gap + ChevronSize + Inset,
        Inset + metrics.height() + Inset };
}

void DateTimeMenuField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    // A faint wash of the text colour reads as a light capsule in
    // both schemes; its edge keeps the control visible at 3:1.
    QColor ink = palette().color(QPalette::WindowText);
    QColor fill = ink;
    fill.setAlphaF(0.06f);
    painter.fillPath(shape, fill);
    QColor edge = hasFocus() ? VeyruneStyle::focusRing(palette()) : ink;
    if (!hasFocus())
        edge.setAlphaF(0.45f);
    painter.setPen(QPen(edge, hasFocus() ? 2 : 1));
    painter.drawPath(shape);

    painter.setFont(TextStyle::font(TextStyle::Size::Title3, font()));
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect textRect = rect().adjusted(Inset, 0, -(Inset + Gap + ChevronSize), 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());

    QColor secondary = TextStyle::color(TextStyle::Color::Secondary, palette());
    const QPixmap chevron = Symbols::pixmap(
        QStringLiteral("chevron.down"), QSize(ChevronSize, ChevronSize), secondary, devicePixelRatioF());
    const QPointF centre(width() - Inset - ChevronSize / 2.0, height() / 2.0);
    painter.translate(centre);
    painter.rotate(m_chevron->degrees());
    painter.drawPixmap(QPointF(-ChevronSize / 2.0, -ChevronSize / 2.0), chevron);
}
