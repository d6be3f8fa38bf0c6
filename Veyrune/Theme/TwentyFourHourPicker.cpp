#include "TwentyFourHourPicker.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

TwentyFourHourPicker::TwentyFourHourPicker(QWidget* parent)
    : QWidget(parent)
    , m_hour(menu(QStringLiteral("hourMenu"), 24, QStringLiteral("Hour")))
    , m_minute(menu(QStringLiteral("minuteMenu"), 60, QStringLiteral("Minute")))
    , m_dateTime(Clock::now())
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* separator = new QLabel(QStringLiteral(":"), this);
    separator->setContentsMargins(4, 0, 4, 0);
    separator->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_hour);
    layout->addWidget(separator);
    layout->addWidget(m_minute);
    layout->addStretch();
    setFocusProxy(m_hour);

    connect(
        m_hour, &QComboBox::activated, this, [this](int hour) { choose(hour, m_minute->currentIndex()); });
    connect(m_minute, &QComboBox::activated, this,
        [this](int minute) { choose(m_hour->currentIndex(), minute); });
    connect(m_hour->lineEdit(), &QLineEdit::editingFinished, this, [this] { typed(m_hour, 24); });
    connect(m_minute->lineEdit(), &QLineEdit::editingFinished, this, [this] { typed(m_minute, 60); });
    showTime();
}

TwentyFourHourPicker::~TwentyFourHourPicker()
{
    // A menu that has the focus loses it while the picker goes away, and
    // finishing its entry then must not reach members already destroyed.
    for (QComboBox* menu : { m_hour, m_minute })
        menu->lineEdit()->disconnect(this);
}

QComboBox* TwentyFourHourPicker::menu(const QString& name, int count, const QString& accessibleName)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setAccessibleName(accessibleName);
    combo->setEditable(true);
    // One width for both, whatever the font: the colon between them stands still.
    combo->setFixedWidth(64);
    // Typing goes to the menu's own field, which the bus announces on its own.
    combo->lineEdit()->setAccessibleName(accessibleName);
    for (int value = 0; value < count; ++value)
        combo->addItem(twoDigits(value));
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setMaxVisibleItems(12);
    // Up to two digits and nothing past the last value: "24" or "7x" never appear.
    const QString pattern = count == 24 ? QStringLiteral("[01]?[0-9]|2[0-3]") : QStringLiteral("[0-5]?[0-9]");
    combo->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), combo));
    return combo;
}

void TwentyFourHourPicker::setDateTime(const QDateTime& dateTime)
{
    m_dateTime = dateTime;
    showTime();
}

void TwentyFourHourPicker::showTime()
{
    const QTime local = m_dateTime.toLocalTime().time();
    m_hour->setCurrentIndex(local.hour());
    m_minute->setCurrentIndex(local.minute());
}

void TwentyFourHourPicker::typed(QComboBox* menu, int count)
{
    bool ok = false;
    const int value = menu->lineEdit()->text().toInt(&ok);
    if (!ok || value < 0 || value >= count) {
        showTime(); // an unfinished entry gives way to the time as it was
        return;
    }
    if (menu == m_hour)
        choose(value, m_minute->currentIndex());
    else
        choose(m_hour->currentIndex(), value);
}

void TwentyFourHourPicker::choose(int hour, int minute)
{
    const QDateTime chosen = LocalCalendar::at(
        m_dateTime.toLocalTime().date(), QTime(hour, minute), QTimeZone::systemTimeZone());
    if (chosen.isValid())
        m_dateTime = chosen;
    showTime();
    if (chosen.isValid())
        Q_EMIT dateTimeChanged(m_dateTime);
}
