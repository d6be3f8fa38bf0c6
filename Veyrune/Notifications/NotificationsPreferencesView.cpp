#include "NotificationsPreferencesView.h"

#include "VocalReminderGuide.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Notifications/SpeechDispatcher.h"
#include "Veyrune/Reminders/NotificationsPreferencesState.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/Stepper.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"
#include "Veyrune/Timers/ToastLookControls.h"
#include "Veyrune/Timers/ToastPreview.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using namespace ToastLookControls;

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(TextStyle::font(TextStyle::Size::Caption));
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(TextStyle::font(TextStyle::Size::Headline));
    return label;
}

void showChecked(ToggleSwitch* toggle, bool on)
{
    const QSignalBlocker quiet(toggle);
    toggle->setChecked(on);
}

} // namespace

NotificationsPreferencesView::NotificationsPreferencesView(AppEnvironment& env, QWidget* parent)
    : NotificationsPreferencesView(env, std::make_shared<SpeechDispatcher>(), parent)
{ }

NotificationsPreferencesView::NotificationsPreferencesView(
    AppEnvironment& env, std::shared_ptr<Speaker> speaker, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_speaker(std::move(speaker))
    , m_state(new NotificationsPreferencesState(env.defaults, this))
    , m_audio(new ToggleSwitch(this))
    , m_vocal(new ToggleSwitch(this))
    , m_installGuide(new QPushButton(QStringLiteral("Install Vocal Reminder Shortcut"), this))
    , m_toastEnabled(new ToggleSwitch(this))
    , m_persistent(new ToggleSwitch(this))
    , m_persistentRow(switchRow(m_persistent, QStringLiteral("Persistent (stay until dismissed)")))
    , m_duration(new Stepper(QStringLiteral("toastDuration"), QStringLiteral("seconds"), this))
    , m_durationLabel(new QLabel(this))
    , m_durationRow(new QWidget(this))
    , m_background(new QPushButton(this))
    , m_text(new QPushButton(this))
    , m_position(choicePicker(QStringLiteral("toastPosition"), QStringLiteral("Toast Position"),
          NotificationsPreferencesState::positions(), this))
    , m_size(choicePicker(QStringLiteral("toastSize"), QStringLiteral("Toast Size"),
          NotificationsPreferencesState::sizes(), this))
    , m_textSize(choicePicker(QStringLiteral("toastTextSize"), QStringLiteral("Text Size"),
          NotificationsPreferencesState::sizes(), this))
    , m_preview(new ToastPreview(this))
{
    setObjectName(QStringLiteral("notificationsPreferences"));
    setAccessibleName(QStringLiteral("Notifications"));
    setWindowTitle(QStringLiteral("Notifications"));
    m_audio->setObjectName(QStringLiteral("enableAudioReminders"));
    m_vocal->setObjectName(QStringLiteral("enableVocalReminders"));
    m_preview->setFixedHeight(200);
    m_installGuide->setObjectName(QStringLiteral("installVocalShortcut"));
    Symbols::setInkIcon(*m_installGuide, QStringLiteral("wand.and.stars"));
    m_toastEnabled->setObjectName(QStringLiteral("toastEnabled"));
    m_persistent->setObjectName(QStringLiteral("toastPersistent"));
    m_background->setObjectName(QStringLiteral("toastBackgroundColor"));
    m_text->setObjectName(QStringLiteral("toastTextColor"));
    m_background->setAccessibleName(QStringLiteral("Background Color"));
    m_text->setAccessibleName(QStringLiteral("Text Color"));
    m_durationLabel->setObjectName(QStringLiteral("toastDurationLabel"));

    auto* durationLine = new QHBoxLayout(m_durationRow);
    durationLine->setContentsMargins(0, 0, 0, 0);
    durationLine->addWidget(m_durationLabel);
    durationLine->addStretch();
    durationLine->addWidget(m_duration);

    auto* look = new QFormLayout;
    look->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    look->addRow(QStringLiteral("Background Color"), m_background);
    look->addRow(QStringLiteral("Text Color"), m_text);
    look->addRow(QStringLiteral("Toast Position"), m_position);
    look->addRow(QStringLiteral("Toast Size"), m_size);
    look->addRow(QStringLiteral("Text Size"), m_textSize);

    auto* column = new QVBoxLayout(this);
    column->addWidget(heading(QStringLiteral("Notifications"), this));
    column->addWidget(switchRow(m_audio, QStringLiteral("Enable audio reminders")));
    column->addWidget(switchRow(m_vocal, QStringLiteral("Enable vocal reminders")));
    column->addWidget(m_installGuide, 0, Qt::AlignLeft);
    column->addWidget(
        caption(QStringLiteral("Audio: Play sound when reminders are triggered\n"
                               "Vocal: Use system voice to announce reminders (requires speech-dispatcher)"),
            this));
    column->addSpacing(12);
    column->addWidget(heading(QStringLiteral("In-App Toast Notifications"), this));
    column->addWidget(switchRow(m_toastEnabled, QStringLiteral("Show in-app toast")));
    column->addWidget(m_persistentRow);
    column->addWidget(m_durationRow);
    column->addLayout(look);
    column->addSpacing(8);
    column->addWidget(caption(QStringLiteral("Preview"), this));
    column->addWidget(m_preview);
    column->addStretch();

    NotificationsPreferencesState* state = m_state;
    connect(m_audio, &ToggleSwitch::toggled, state, &NotificationsPreferencesState::setAudioReminders);
    connect(m_vocal, &ToggleSwitch::toggled, state, &NotificationsPreferencesState::setVocalReminders);
    connect(m_toastEnabled, &ToggleSwitch::toggled, state, &NotificationsPreferencesState::setToastEnabled);
    connect(m_persistent, &ToggleSwitch::toggled, state, &NotificationsPreferencesState::setToastPersistent);
    connect(m_installGuide, &QPushButton::clicked, this, &NotificationsPreferencesView::openGuide);
    connect(m_duration, &Stepper::stepped, state, &NotificationsPreferencesState::stepDuration);
    connect(m_background, &QPushButton::clicked, this, [this] { pickColor(ToastColor::Background); });
    connect(m_text, &QPushButton::clicked, this, [this] { pickColor(ToastColor::Text); });
    const auto valueOf = [](QComboBox* picker) { return picker->currentData().toString(); };
    connect(m_position, &QComboBox::activated, this, [=, this] { state->setPosition(valueOf(m_position)); });
    connect(m_size, &QComboBox::activated, this, [=, this] { state->setToastSize(valueOf(m_size)); });
    connect(m_textSize, &QComboBox::activated, this, [=, this] { state->setTextSize(valueOf(m_textSize)); });
    connect(state, &NotificationsPreferencesState::changed, this, &NotificationsPreferencesView::showValues);
    showValues();
}

// The switch carries the row's text as its accessible name; the label only shows it.
QWidget* NotificationsPreferencesView::switchRow(ToggleSwitch* toggle, const QString& label)
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(label, row);
    text->setBuddy(toggle);
    toggle->setText(label);
    toggle->setAccessibleName(label);
    toggle->setParent(row);
    line->addWidget(text);
    line->addStretch();
    line->addWidget(toggle);
    return row;
}

void NotificationsPreferencesView::showValues()
{
    const NotificationPreferences values = m_state->values();
    showChecked(m_audio, values.audioReminders);
    showChecked(m_vocal, values.vocalReminders);
    m_installGuide->setVisible(values.vocalReminders);
    showChecked(m_toastEnabled, values.toastEnabled);
    showChecked(m_persistent, values.toastPersistent);
    m_persistentRow->setVisible(values.toastEnabled);
    m_durationRow->setVisible(values.toastEnabled && m_state->showsDuration());
    m_durationLabel->setText(m_state->durationLabel());
    const double seconds = values.toastDuration;
    m_duration->setValue(QString());
    m_duration->setLimits(!(seconds <= NotificationsPreferencesState::ShortestToastSeconds),
        !(seconds >= NotificationsPreferencesState::LongestToastSeconds));
    const QColor background = m_state->backgroundColor();
    const QColor text = m_state->textColor();
    showColor(m_background, background);
    showColor(m_text, text);
    select(m_position, values.toastPosition);
    select(m_size, values.toastSize);
    select(m_textSize, values.toastTextSize);
    PomodoroToastLook look;
    look.backgroundColor = background.name();
    look.textColor = text.name();
    look.position = values.toastPosition;
    look.size = values.toastSize;
    look.textSize = values.toastTextSize;
    m_preview->setLook(
        look, QStringLiteral("Sample Notification"), QStringLiteral("This is how your toast will look."));
}

QCoro::Task<void> NotificationsPreferencesView::pickColor(ToastColor which)
{
    const bool background = which == ToastColor::Background;
    QPointer<NotificationsPreferencesView> self(this);
    const QColor initial = background ? m_state->backgroundColor() : m_state->textColor();
    const QString title = background ? QStringLiteral("Background Color") : QStringLiteral("Text Color");
    const std::optional<QColor> picked = co_await m_env.prompter.pickColor(this, initial, title);
    if (!self || !picked)
        co_return;
    if (background)
        m_state->setBackgroundColor(*picked);
    else
        m_state->setTextColor(*picked);
}

void NotificationsPreferencesView::openGuide()
{
    auto* guide = new VocalReminderGuide(*m_speaker, this);
    guide->setAttribute(Qt::WA_DeleteOnClose);
    guide->resize(480, 640);
    guide->open();
}
