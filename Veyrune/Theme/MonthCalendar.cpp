#include "MonthCalendar.h"

#include "Symbols.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>

namespace {

struct Part
{
    const char* objectName;
    const char* spoken;
};

// Qt's calendar makes these parts under fixed object names.
constexpr Part NamedParts[] = {
    { "qt_calendar_prevmonth", "Previous Month" },
    { "qt_calendar_nextmonth", "Next Month" },
    { "qt_calendar_monthbutton", "Month" },
    { "qt_calendar_yearbutton", "Year" },
    { "qt_calendar_yearedit", "Year" },
    { "qt_calendar_calendarview", "Days" },
};

} // namespace

MonthCalendar::MonthCalendar(const QString& name, QWidget* parent)
    : QCalendarWidget(parent)
{
    setAccessibleName(name);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(false);
    for (const Part& part : NamedParts)
        if (auto* widget = findChild<QWidget*>(QString::fromLatin1(part.objectName)))
            widget->setAccessibleName(QString::fromLatin1(part.spoken));
    connect(this, &QCalendarWidget::currentPageChanged, this, &MonthCalendar::tellShownPage);
    tellShownPage();
    restyle();
}

void MonthCalendar::tellShownPage()
{
    for (const char* part : { "qt_calendar_monthbutton", "qt_calendar_yearbutton" })
        if (auto* button = findChild<QToolButton*>(QString::fromLatin1(part)))
            button->setAccessibleDescription(button->text());
}

void MonthCalendar::popUpFrom(QDateTimeEdit& edit)
{
    edit.setCalendarPopup(true);
    edit.setCalendarWidget(new MonthCalendar(edit.accessibleName(), &edit));
}

void MonthCalendar::restyle()
{
    if (auto* bar = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        // The month and year buttons paint their text in the highlighted-text colour.
        QPalette plain = palette();
        plain.setColor(QPalette::ButtonText, plain.color(QPalette::WindowText));
        plain.setColor(QPalette::HighlightedText, plain.color(QPalette::WindowText));
        bar->setBackgroundRole(QPalette::Window);
        bar->setPalette(plain);
        for (auto* control : bar->findChildren<QToolButton*>())
            control->setPalette(plain);
    }
    // The desktop's own arrows where its icon theme has them, else the
    // program's chevrons: Qt's stock arrows are green pictures that belong
    // to no theme.
    struct Arrow
    {
        const char* name;
        const char* themeIcon;
        const char* symbol;
    };
    for (const Arrow& arrow : { Arrow { "qt_calendar_prevmonth", "go-previous-symbolic", "chevron.left" },
             Arrow { "qt_calendar_nextmonth", "go-next-symbolic", "chevron.right" } }) {
        if (auto* button = findChild<QToolButton*>(QString::fromLatin1(arrow.name)))
            button->setIcon(QIcon::fromTheme(QString::fromLatin1(arrow.themeIcon),
                Symbols::icon(QString::fromLatin1(arrow.symbol), palette())));
    }
    QTextCharFormat weekend;
    weekend.setForeground(palette().brush(QPalette::Text));
    setWeekdayTextFormat(Qt::Saturday, weekend);
    setWeekdayTextFormat(Qt::Sunday, weekend);
}

void MonthCalendar::changeEvent(QEvent* event)
{
    QCalendarWidget::changeEvent(event);
    // After the calendar has applied its own colours for the new palette.
    if (event->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, &MonthCalendar::restyle);
}
