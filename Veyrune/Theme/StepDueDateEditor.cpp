#include "StepDueDateEditor.h"

#include "AccentTint.h"
#include "DialogButton.h"

#include "MonthCalendar.h"
#include "TextStyle.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The whole room round the editor: the popover that holds it adds none of its own.
constexpr int PaddingH = 22;
constexpr int PaddingV = 12;
constexpr int Spacing = 34;
// The calendar is the editor's point: drawn larger than the words round it.
constexpr qreal CalendarScale = 1.3;

} // namespace

StepDueDateEditor::StepDueDateEditor(const QString& localeId, Buttons buttons, QWidget* parent)
    : QWidget(parent)
    , m_calendar(new MonthCalendar(QStringLiteral("Due Date"), this))
{
    setAccessibleName(QStringLiteral("Due Date"));
    const bool applies = buttons == Buttons::clearApply;
    auto* today = DialogButton::make(QStringLiteral("Today"), QStringLiteral("todayButton"), this);
    auto* tomorrow = DialogButton::make(QStringLiteral("Tomorrow"), QStringLiteral("tomorrowButton"), this);
    auto* clear = DialogButton::make(QStringLiteral("Clear"), QStringLiteral("clearButton"), this);
    auto* cancel = applies
        ? nullptr
        : DialogButton::make(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), this);
    auto* save = applies ? DialogButton::make(QStringLiteral("Apply"), QStringLiteral("applyButton"), this)
                         : DialogButton::make(QStringLiteral("Save"), QStringLiteral("saveButton"), this);
    save->setDefault(true);
    // "Clear" removes the date: it reads as the destructive one.
    TextStyle::setColor(*clear, TextStyle::Color::Error);

    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setLocale(QLocale(localeId));
    m_calendar->setFont(TextStyle::scaled(m_calendar->font(), CalendarScale));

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
    layout->setContentsMargins(PaddingH, PaddingV, PaddingH, PaddingV);
    layout->setSpacing(Spacing);
    layout->addLayout(quick);
    layout->addWidget(m_calendar);
    layout->addLayout(actions);

    connect(today, &QPushButton::clicked, this, &StepDueDateEditor::todayClicked);
    connect(tomorrow, &QPushButton::clicked, this, &StepDueDateEditor::tomorrowClicked);
    connect(clear, &QPushButton::clicked, this, &StepDueDateEditor::clearClicked);
    if (cancel)
        connect(cancel, &QPushButton::clicked, this, &StepDueDateEditor::cancelClicked);
    connect(save, &QPushButton::clicked, this, &StepDueDateEditor::saveClicked);
    // A day is chosen by a click or with the keys; both move the selection.
    connect(m_calendar, &QCalendarWidget::clicked, this, &StepDueDateEditor::takeDay);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
        [this] { takeDay(m_calendar->selectedDate()); });
}

// The chosen day at the time the editor holds; the day it already holds is no change.
void StepDueDateEditor::takeDay(const QDate& day)
{
    if (m_tempDueDate.isValid() && m_tempDueDate.toLocalTime().date() == day)
        return;
    const QTime time = m_tempDueDate.isValid() ? m_tempDueDate.toLocalTime().time() : QTime(0, 0);
    m_tempDueDate = LocalCalendar::at(day, time, QTimeZone::systemTimeZone());
    Q_EMIT tempDueDateChanged(m_tempDueDate);
}

void StepDueDateEditor::followAccent(const ThemeManager& theme)
{
    AccentTint::follow(*m_calendar, theme);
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
