#include "StepDueDateEditor.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int Padding = 12;

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    made->setAutoDefault(false);
    return made;
}

} // namespace

StepDueDateEditor::StepDueDateEditor(const QString& localeId, Buttons buttons, QWidget* parent)
    : QWidget(parent)
    , m_calendar(new QCalendarWidget(this))
{
    setAccessibleName(QStringLiteral("Due Date"));
    const bool applies = buttons == Buttons::clearApply;
    auto* today = button(QStringLiteral("Today"), QStringLiteral("todayButton"), this);
    auto* tomorrow = button(QStringLiteral("Tomorrow"), QStringLiteral("tomorrowButton"), this);
    auto* clear = button(QStringLiteral("Clear"), QStringLiteral("clearButton"), this);
    auto* cancel = applies ? nullptr : button(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), this);
    auto* save = applies ? button(QStringLiteral("Apply"), QStringLiteral("applyButton"), this)
                         : button(QStringLiteral("Save"), QStringLiteral("saveButton"), this);
    save->setDefault(true);
    // "Clear" removes the date: it reads as the destructive one.
    QPalette destructive = clear->palette();
    destructive.setColor(QPalette::ButtonText, QColor(0xda, 0x44, 0x53));
    clear->setPalette(destructive);

    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setLocale(QLocale(localeId));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    styleCalendar();

    auto* quick = new QHBoxLayout;
    quick->setSpacing(8);
    quick->addWidget(today);
    quick->addStretch();
    quick->addWidget(tomorrow);
    auto* actions = new QHBoxLayout;
    actions->addWidget(clear);
    actions->addStretch();
    if (cancel)
        actions->addWidget(cancel);
    actions->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Padding, Padding, Padding, Padding);
    layout->setSpacing(12);
    layout->addLayout(quick);
    layout->addWidget(m_calendar);
    layout->addLayout(actions);

    connect(today, &QPushButton::clicked, this, &StepDueDateEditor::todayClicked);
    connect(tomorrow, &QPushButton::clicked, this, &StepDueDateEditor::tomorrowClicked);
    connect(clear, &QPushButton::clicked, this, &StepDueDateEditor::clearClicked);
    if (cancel)
        connect(cancel, &QPushButton::clicked, this, &StepDueDateEditor::cancelClicked);
    connect(save, &QPushButton::clicked, this, &StepDueDateEditor::saveClicked);
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate day) {
        const QTime time = m_tempDueDate.isValid() ? m_tempDueDate.toLocalTime().time() : QTime(0, 0);
        m_tempDueDate = LocalCalendar::at(day, time, QTimeZone::systemTimeZone());
        Q_EMIT tempDueDateChanged(m_tempDueDate);
    });
}

void StepDueDateEditor::styleCalendar()
{
    // The month bar in the window's own colours and arrows rather than a
    // highlight band, and weekends like other days: the calendar reads as
    // part of the editor.
    if (auto* bar = m_calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        // The month and year buttons paint their text in the highlighted-text colour.
        QPalette plain = palette();
        plain.setColor(QPalette::ButtonText, plain.color(QPalette::WindowText));
        plain.setColor(QPalette::HighlightedText, plain.color(QPalette::WindowText));
        bar->setBackgroundRole(QPalette::Window);
        bar->setPalette(plain);
        for (auto* control : bar->findChildren<QToolButton*>())
            control->setPalette(plain);
    }
    struct Arrow
    {
        const char* name;
        const char* themeIcon;
        QStyle::StandardPixmap fallback;
    };
    for (const Arrow& arrow :
        { Arrow { "qt_calendar_prevmonth", "go-previous-symbolic", QStyle::SP_ArrowLeft },
            Arrow { "qt_calendar_nextmonth", "go-next-symbolic", QStyle::SP_ArrowRight } }) {
        if (auto* button = m_calendar->findChild<QToolButton*>(QString::fromLatin1(arrow.name)))
            button->setIcon(QIcon::fromTheme(
                QString::fromLatin1(arrow.themeIcon), style()->standardIcon(arrow.fallback)));
    }
    QTextCharFormat weekend;
    weekend.setForeground(palette().brush(QPalette::Text));
    m_calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    m_calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
}

void StepDueDateEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // After the calendar has applied its own colours for the new palette.
    if (event->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, &StepDueDateEditor::styleCalendar);
}

void StepDueDateEditor::setTempDueDate(const QDateTime& date)
{
    m_tempDueDate = date;
    if (date.isValid())
        m_calendar->setSelectedDate(date.toLocalTime().date());
}

void StepDueDateEditor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT saveClicked();
        return;
    case Qt::Key_Escape:
        Q_EMIT cancelClicked();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
