#include "ClockTimePicker.h"

#include "Veyrune/Theme/TwentyFourHourPicker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimeEdit>

ClockTimePicker::ClockTimePicker(const QString& accessibleName, QWidget* parent)
    : QWidget(parent)
    , m_name(accessibleName)
    , m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(8);
    setFocusPolicy(Qt::NoFocus);
    build(false);
}

void ClockTimePicker::setTime(QTime time)
{
    if (!time.isValid())
        return;
    m_time = QTime(time.hour(), time.minute());
    if (m_twelve) {
        const QSignalBlocker quiet(m_twelve);
        m_twelve->setTime(m_time);
    }
    if (m_twentyFour)
        m_twentyFour->setDateTime(QDateTime(QDate::currentDate(), m_time));
}

void ClockTimePicker::setTwentyFourHour(bool on)
{
    if (on != isTwentyFourHour())
        build(on);
}

void ClockTimePicker::build(bool twentyFour)
{
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    delete m_twelve;
    delete m_twentyFour;
    m_twelve = nullptr;
    m_twentyFour = nullptr;
    QWidget* control = nullptr;
    if (twentyFour) {
        m_twentyFour = new TwentyFourHourPicker(this);
        connect(m_twentyFour, &TwentyFourHourPicker::dateTimeChanged, this,
            [this](const QDateTime& picked) { this->picked(picked.time()); });
        control = m_twentyFour;
    } else {
        m_twelve = new QTimeEdit(this);
        // The AM/PM words are English whatever the desktop's language, as the stored form is.
        m_twelve->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        m_twelve->setDisplayFormat(QStringLiteral("h:mm AP"));
        m_twelve->setKeyboardTracking(false);
        connect(m_twelve, &QTimeEdit::timeChanged, this, &ClockTimePicker::picked);
        control = m_twelve;
    }
    control->setAccessibleName(m_name);
    control->setObjectName(objectName().isEmpty() ? QString() : objectName() + QStringLiteral("Control"));
    m_row->addWidget(control);
    setFocusProxy(control);
    setTime(m_time);
    if (hadFocus)
        control->setFocus();
}

void ClockTimePicker::picked(QTime time)
{
    if (!time.isValid())
        return;
    m_time = QTime(time.hour(), time.minute());
    Q_EMIT timePicked(m_time);
}
