#include "ReminderSection.h"

#include "Veyrune/Detail/State/NotificationPickerState.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TickBox.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* leadBox(const QString& name, int maximum, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(name);
    box->setRange(0, maximum);
    return box;
}

} // namespace

ReminderSection::ReminderSection(const SectionInfo& info, NotificationPickerState& reminder, QWidget* parent)
    : DetailSection(info, parent)
    , m_reminder(reminder)
    , m_enabled(new ToggleSwitch(this))
    , m_details(new QWidget(this))
    , m_timing(new QComboBox(m_details))
    , m_custom(new QWidget(m_details))
    , m_weeks(leadBox(QStringLiteral("weeks"), int(CustomLead::maxWeeks), m_custom))
    , m_days(leadBox(QStringLiteral("days"), int(CustomLead::maxDays), m_custom))
    , m_hours(leadBox(QStringLiteral("hours"), int(CustomLead::maxHours), m_custom))
    , m_minutes(leadBox(QStringLiteral("minutes"), int(CustomLead::maxMinutes), m_custom))
    , m_alarm(new TickBox(QStringLiteral("Audible alarm"), m_details))
    , m_status(SectionLook::captionLabel(QString(), m_details))
    , m_signedOut(SectionLook::captionLabel(QStringLiteral("Sign in to set a reminder for this goal."), this))
{
    m_enabled->setObjectName(QStringLiteral("reminderEnabled"));
    m_enabled->setAccessibleName(QStringLiteral("Notifications"));
    headerLayout()->addWidget(m_enabled);

    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    auto* remind = new QHBoxLayout;
    remind->addWidget(SectionLook::secondaryLabel(QStringLiteral("Remind me"), m_details));
    remind->addStretch(1);
    m_timing->setObjectName(QStringLiteral("reminderTiming"));
    m_timing->setAccessibleName(QStringLiteral("Remind me"));
    for (NotificationTiming timing : Timing::allCases())
        m_timing->addItem(NotificationTimingText::label(timing));
    remind->addWidget(m_timing);
    details->addLayout(remind);
    auto* custom = new QHBoxLayout(m_custom);
    custom->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<QSpinBox*, QString>> parts { { m_weeks, QStringLiteral("weeks") },
        { m_days, QStringLiteral("days") }, { m_hours, QStringLiteral("hours") },
        { m_minutes, QStringLiteral("minutes") } };
    for (const auto& [box, unit] : parts) {
        custom->addWidget(box);
        custom->addWidget(SectionLook::captionLabel(unit, m_custom));
        connect(box, &QSpinBox::valueChanged, this, &ReminderSection::storeCustomLead);
    }
    custom->addWidget(SectionLook::captionLabel(QStringLiteral("before"), m_custom));
    custom->addStretch(1);
    details->addWidget(m_custom);
    m_alarm->setObjectName(QStringLiteral("reminderAlarm"));
    details->addWidget(m_alarm);
    m_status->setObjectName(QStringLiteral("reminderStatus"));
    details->addWidget(m_status);
    bodyLayout()->addWidget(m_details);
    bodyLayout()->addWidget(m_signedOut);

    connect(m_enabled, &ToggleSwitch::toggled, this, [this](bool on) {
        m_reminder.setEnabled(on);
        Q_EMIT edited();
    });
    connect(m_timing, &QComboBox::activated, this, [this](int index) {
        m_reminder.setTiming(Timing::allCases().at(index));
        Q_EMIT edited();
    });
    connect(m_alarm, &TickBox::toggled, this, [this](bool on) {
        m_reminder.setAlarm(on);
        Q_EMIT edited();
    });
    connect(&m_reminder, &NotificationPickerState::changed, this, &ReminderSection::load);
}

void ReminderSection::storeCustomLead()
{
    m_reminder.setCustomLead({ m_weeks->value(), m_days->value(), m_hours->value(), m_minutes->value() });
    Q_EMIT edited();
}

void ReminderSection::load()
{
    const std::optional<NotificationSetting> setting = m_reminder.setting();
    m_signedOut->setVisible(!setting);
    m_enabled->setEnabled(setting.has_value());
    const QSignalBlocker quietSwitch(m_enabled);
    m_enabled->setChecked(setting && setting->enabled);
    m_details->setVisible(setting && setting->enabled);
    if (!setting)
        return;
    m_timing->setCurrentIndex(int(setting->timing));
    m_custom->setVisible(setting->timing == NotificationTiming::custom);
    const QList<std::pair<QSpinBox*, qint64>> parts { { m_weeks, setting->lead.weeks },
        { m_days, setting->lead.days }, { m_hours, setting->lead.hours },
        { m_minutes, setting->lead.minutes } };
    for (const auto& [box, value] : parts) {
        const QSignalBlocker quiet(box);
        box->setValue(int(value));
    }
    const QSignalBlocker quietAlarm(m_alarm);
    m_alarm->setChecked(setting->alarm);
    m_status->setText(m_reminder.statusText().value_or(QString()));
}
