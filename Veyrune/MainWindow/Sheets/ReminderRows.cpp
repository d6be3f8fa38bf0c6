#include "ReminderRows.h"

#include "SheetFamily.h"

#include "Veyrune/Detail/Sections/RecurrencePatternPicker.h"
#include "Veyrune/MainWindow/State/Creation.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/DateTimeMenuField.h"
#include "Veyrune/Theme/FocusGlow.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/State/DateQuickPicks.h"
#include "Veyrune/Theme/State/LevelColor.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/UnstyledTextField.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The sheet's headings after the title stand a little apart from what is above.
QLabel* headline(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    TextStyle::setSize(*label, TextStyle::Size::Headline);
    label->setContentsMargins(0, 4, 0, 0);
    label->setBuddy(buddy);
    return label;
}

// `widget` with `top` of room above it, which goes with it when it hides.
QLayout* paddedAbove(QWidget* widget, int top)
{
    auto* box = new QVBoxLayout;
    box->setContentsMargins(0, top, 0, 0);
    box->addWidget(widget);
    return box;
}

QLabel* secondaryCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    TextStyle::setSize(*label, TextStyle::Size::Caption);
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    return label;
}

QCheckBox* headlineSwitch(const QString& text, const QString& name, bool on, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(on);
    TextStyle::setSize(*box, TextStyle::Size::Headline);
    return box;
}

} // namespace

ReminderRows::ReminderRows(Creation& creation, ThemeManager& theme, QWidget* parent)
    : SheetRows(parent)
    , m_creation(creation)
    , m_date(new DateTimeMenuField(theme, QStringLiteral("Date & Time"), this))
    , m_rule(new RecurrencePatternPicker(this))
    , m_priority(new QSlider(Qt::Horizontal, this))
    , m_priorityText(secondaryCaption(QString(), this))
    , m_priorityDot(new QLabel(this))
    , m_earlyMinutes(new QSpinBox(this))
{
    Creation::ReminderEntry& values = m_creation.entry().reminder;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    m_date->setObjectName(QStringLiteral("newReminderDate"));
    m_date->setDate(values.date);
    const auto chooseDate = [this](const QDateTime& date) {
        m_creation.chooseReminderDate(date);
        m_date->setDate(date);
        Q_EMIT edited();
    };
    connect(m_date, &DateTimeMenuField::dateEdited, this, chooseDate);
    connect(m_date, &DateTimeMenuField::todayChosen, this,
        [chooseDate] { chooseDate(DateQuickPicks::today(Clock::now())); });
    connect(m_date, &DateTimeMenuField::tomorrowChosen, this,
        [chooseDate] {
            const QDateTime now = Clock::now();
            chooseDate(DateQuickPicks::tomorrow(now).value_or(DateQuickPicks::today(now)));
        });
    auto* dateGroup = new QVBoxLayout;
    dateGroup->setSpacing(8);
    dateGroup->addWidget(headline(QStringLiteral("Date && Time"), m_date, this));
    dateGroup->addWidget(m_date, 0, Qt::AlignLeft);
    column->addLayout(dateGroup);

    auto* locationPill = new FocusPill(theme, std::nullopt, this);
    constexpr SheetLook::FieldTint tint = *SheetFamily<ItemFamily<ItemKind::reminder>>::fieldTint;
    locationPill->setFocusTint(tint.rest, tint.focused);
    locationPill->setEasedFill();
    locationPill->setPadding(16, 12);
    auto* location = new UnstyledTextField(QStringLiteral("Optional location"), locationPill);
    location->setObjectName(QStringLiteral("newReminderLocation"));
    location->setAccessibleName(QStringLiteral("Location"));
    location->setBoundText(values.location);
    locationPill->setContent(location);
    locationPill->setMinimumHeight(44);
    connect(location, &UnstyledTextField::boundTextChanged, this,
        [this](const QString& text) { m_creation.entry().reminder.location = text; });
    column->addWidget(headline(QStringLiteral("&Location"), location, this));
    column->addWidget(locationPill);
    column->addWidget(&TextCap::hold(*location, QLatin1StringView("location")).note());
    FocusGlow::attach(theme, locationPill, location, 22);

    // Off hides the editor and keeps its values for when it comes back.
    QCheckBox* repeats = headlineSwitch(
        QStringLiteral("Re&peats"), QStringLiteral("newReminderRepeats"), values.repeat.enabled, this);
    m_rule->setObjectName(QStringLiteral("newReminderRule"));
    m_rule->setAccessibleName(QStringLiteral("Repeat rule"));
    m_rule->setRule(values.repeat);
    m_rule->setVisible(values.repeat.enabled);
    connect(repeats, &QCheckBox::toggled, this, [this](bool on) {
        m_creation.entry().reminder.repeat.enabled = on;
        m_rule->setVisible(on);
        Q_EMIT edited();
    });
    connect(m_rule, &RecurrencePatternPicker::edited, this, [this] {
        m_creation.entry().reminder.repeat.takeEdit(m_rule->rule());
        Q_EMIT edited();
    });
    column->addLayout(paddedAbove(repeats, 8));
    column->addLayout(paddedAbove(m_rule, 8));

    m_priority->setObjectName(QStringLiteral("newReminderPriority"));
    m_priority->setAccessibleName(QStringLiteral("Priority"));
    m_priority->setRange(1, 10);
    m_priority->setPageStep(1);
    m_priority->setValue(values.priority);
    connect(m_priority, &QSlider::valueChanged, this, [this](int level) {
        m_creation.entry().reminder.priority = level;
        showPriority();
        Q_EMIT edited();
    });
    m_priorityText->setObjectName(QStringLiteral("newReminderPriorityText"));
    auto* priorityRow = new QHBoxLayout;
    priorityRow->setSpacing(12);
    priorityRow->addWidget(secondaryCaption(QStringLiteral("1"), this));
    priorityRow->addWidget(m_priority, 1);
    priorityRow->addWidget(secondaryCaption(QStringLiteral("10"), this));
    priorityRow->addWidget(m_priorityDot);
    auto* priorityGroup = new QVBoxLayout;
    priorityGroup->setSpacing(8);
    priorityGroup->addWidget(headline(QStringLiteral("P&riority"), m_priority, this));
    priorityGroup->addLayout(priorityRow);
    priorityGroup->addWidget(m_priorityText);
    column->addLayout(priorityGroup);
    showPriority();

    QCheckBox* early = headlineSwitch(QStringLiteral("&Early Notification"),
        QStringLiteral("newReminderEarly"), values.earlyNotificationEnabled, this);
    m_earlyMinutes->setObjectName(QStringLiteral("newReminderEarlyMinutes"));
    m_earlyMinutes->setAccessibleName(QStringLiteral("Minutes before"));
    m_earlyMinutes->setRange(5, 1440);
    m_earlyMinutes->setSingleStep(5);
    m_earlyMinutes->setSuffix(QStringLiteral(" minutes before"));
    m_earlyMinutes->setValue(values.earlyNotificationMinutes);
    TextStyle::setSize(*m_earlyMinutes, TextStyle::Size::Subheadline);
    m_earlyMinutes->setVisible(values.earlyNotificationEnabled);
    connect(early, &QCheckBox::toggled, this, [this](bool on) {
        m_creation.entry().reminder.earlyNotificationEnabled = on;
        m_earlyMinutes->setVisible(on);
        Q_EMIT edited();
    });
    connect(m_earlyMinutes, &QSpinBox::valueChanged, this, [this](int minutes) {
        m_creation.entry().reminder.earlyNotificationMinutes = minutes;
        Q_EMIT edited();
    });
    auto* earlyGroup = new QVBoxLayout;
    earlyGroup->setSpacing(8);
    earlyGroup->addLayout(paddedAbove(early, 4));
    earlyGroup->addWidget(m_earlyMinutes, 0, Qt::AlignLeft);
    column->addLayout(earlyGroup);
}

void ReminderRows::showPriority()
{
    const int level = m_creation.entry().reminder.priority;
    m_priorityText->setText(QStringLiteral("Priority %1").arg(level));
    const qreal ratio = devicePixelRatioF();
    QPixmap dot(QSize(16, 16) * ratio);
    dot.setDevicePixelRatio(ratio);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(LevelColor::ofReminder(level));
    painter.drawEllipse(QRectF(0, 0, 16, 16));
    painter.end();
    m_priorityDot->setPixmap(dot);
    QPalette tinted = m_priority->palette();
    tinted.setColor(QPalette::Highlight, LevelColor::ofReminder(level));
    m_priority->setPalette(tinted);
}
