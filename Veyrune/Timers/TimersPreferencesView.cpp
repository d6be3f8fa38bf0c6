#include "TimersPreferencesView.h"

#include "ToastLookControls.h"
#include "ToastPreview.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Timers/State/TimersPreferencesState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using namespace ToastLookControls;

const QList<std::pair<QString, QString>> PositionChoices {
    { QStringLiteral("topLeft"), QStringLiteral("Top Left") },
    { QStringLiteral("topCenter"), QStringLiteral("Top Center") },
    { QStringLiteral("topRight"), QStringLiteral("Top Right") },
    { QStringLiteral("bottomLeft"), QStringLiteral("Bottom Left") },
    { QStringLiteral("bottomCenter"), QStringLiteral("Bottom Center") },
    { QStringLiteral("bottomRight"), QStringLiteral("Bottom Right") },
};
const QList<std::pair<QString, QString>> SizeChoices {
    { QStringLiteral("small"), QStringLiteral("Small") },
    { QStringLiteral("medium"), QStringLiteral("Medium") },
    { QStringLiteral("large"), QStringLiteral("Large") },
};

constexpr int LongestWork = 120;
constexpr int LongestBreak = 60;

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(0.15f);
    palette.setColor(QPalette::WindowText, color);
    line->setPalette(palette);
    return line;
}

QSpinBox* minutesBox(const QString& name, int longest, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, longest);
    box->setSuffix(QStringLiteral(" min"));
    return box;
}

void setMinutes(QSpinBox* box, qint64 minutes, int longest)
{
    const QSignalBlocker quiet(box);
    // A longer length stored elsewhere is shown as it is, not cut to the usual range.
    box->setMaximum(int(std::clamp<qint64>(minutes, longest, 100'000)));
    box->setValue(int(std::min<qint64>(minutes, box->maximum())));
}

} // namespace

TimersPreferencesView::TimersPreferencesView(AppEnvironment& env, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_state(std::make_unique<TimersPreferencesState>(env.sync, env.defaults))
    , m_use(new QCheckBox(QStringLiteral("Use Pomodoro Timer"), this))
    , m_pomodoroControls(new QWidget(this))
    , m_work(minutesBox(QStringLiteral("workDuration"), LongestWork, m_pomodoroControls))
    , m_break(minutesBox(QStringLiteral("breakDuration"), LongestBreak, m_pomodoroControls))
    , m_toastEnabled(new QCheckBox(QStringLiteral("Show in-app toast"), m_pomodoroControls))
    , m_form(new QFormLayout(m_pomodoroControls))
    , m_background(new QPushButton(m_pomodoroControls))
    , m_text(new QPushButton(m_pomodoroControls))
    , m_position(choicePicker(QStringLiteral("toastPosition"), QStringLiteral("Toast Position"),
          PositionChoices, m_pomodoroControls))
    , m_size(choicePicker(
          QStringLiteral("toastSize"), QStringLiteral("Toast Size"), SizeChoices, m_pomodoroControls))
    , m_textSize(choicePicker(
          QStringLiteral("toastTextSize"), QStringLiteral("Text Size"), SizeChoices, m_pomodoroControls))
    , m_preview(new ToastPreview(m_pomodoroControls))
    , m_uploadStatus(new QLabel(this))
{
    setObjectName(QStringLiteral("timersPreferences"));
    setAccessibleName(QStringLiteral("Timers"));
    setWindowTitle(QStringLiteral("Timers"));
    m_use->setObjectName(QStringLiteral("usePomodoroTimer"));
    m_pomodoroControls->setObjectName(QStringLiteral("pomodoroControls"));
    m_toastEnabled->setObjectName(QStringLiteral("toastEnabled"));
    m_background->setObjectName(QStringLiteral("toastBackgroundColor"));
    m_text->setObjectName(QStringLiteral("toastTextColor"));
    m_background->setAccessibleName(QStringLiteral("Background Color"));
    m_text->setAccessibleName(QStringLiteral("Text Color"));
    m_uploadStatus->setObjectName(QStringLiteral("uploadStatus"));
    m_uploadStatus->setWordWrap(true);
    m_uploadStatus->setTextFormat(Qt::PlainText);
    m_uploadStatus->setForegroundRole(QPalette::PlaceholderText);
    m_uploadStatus->hide();

    auto* heading = new QLabel(QStringLiteral("Pomodoro Timer"), this);
    heading->setFont(TextStyle::font(TextStyle::Size::Headline));

    auto* previewCaption = new QLabel(QStringLiteral("Preview"), m_pomodoroControls);
    previewCaption->setFont(TextStyle::font(TextStyle::Size::Caption));
    previewCaption->setForegroundRole(QPalette::PlaceholderText);
    auto* preview = new QVBoxLayout;
    preview->setSpacing(8);
    preview->addWidget(previewCaption);
    preview->addWidget(m_preview);

    // One form, so every label lines up; the toast's rows come and go with its switch.
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_form->addRow(divider(m_pomodoroControls));
    // The form's captions end in a colon; the boxes' spoken names are the words alone.
    m_work->setAccessibleName(QStringLiteral("Work Duration"));
    m_break->setAccessibleName(QStringLiteral("Break Duration"));
    m_form->addRow(QStringLiteral("Work Duration:"), m_work);
    m_form->addRow(QStringLiteral("Break Duration:"), m_break);
    m_form->addRow(divider(m_pomodoroControls));
    m_toastEnabled->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_form->addRow(m_toastEnabled);
    m_form->addRow(QStringLiteral("Background Color"), m_background);
    m_form->addRow(QStringLiteral("Text Color"), m_text);
    m_form->addRow(QStringLiteral("Toast Position"), m_position);
    m_form->addRow(QStringLiteral("Toast Size"), m_size);
    m_form->addRow(QStringLiteral("Text Size"), m_textSize);
    m_form->addRow(preview);

    auto* help
        = new QLabel(QStringLiteral("When enabled, the timer will prompt you to take a break after the work "
                                    "duration. Break time is not counted toward your recorded time."),
            this);
    help->setObjectName(QStringLiteral("timersHelp"));
    help->setWordWrap(true);
    help->setFont(TextStyle::font(TextStyle::Size::Caption));
    help->setForegroundRole(QPalette::PlaceholderText);

    auto* column = new QVBoxLayout(this);
    column->addWidget(heading);
    column->addSpacing(8);
    column->addWidget(m_use, 0, Qt::AlignLeft);
    column->addWidget(m_pomodoroControls);
    column->addSpacing(8);
    column->addWidget(help);
    column->addWidget(m_uploadStatus);
    column->addStretch();

    connect(m_use, &QCheckBox::toggled, m_state.get(), &TimersPreferencesState::setUsePomodoroTimer);
    connect(m_work, &QSpinBox::valueChanged, m_state.get(), &TimersPreferencesState::setWorkDuration);
    connect(m_break, &QSpinBox::valueChanged, m_state.get(), &TimersPreferencesState::setBreakDuration);
    connect(m_toastEnabled, &QCheckBox::toggled, m_state.get(), &TimersPreferencesState::setToastEnabled);
    connect(m_background, &QPushButton::clicked, this, [this] { pickColor(ToastColor::Background); });
    connect(m_text, &QPushButton::clicked, this, [this] { pickColor(ToastColor::Text); });
    const auto rawOf = [](QComboBox* picker) { return picker->currentData().toString(); };
    connect(
        m_position, &QComboBox::activated, this, [=, this] { m_state->setToastPosition(rawOf(m_position)); });
    connect(m_size, &QComboBox::activated, this, [=, this] { m_state->setToastSize(rawOf(m_size)); });
    connect(
        m_textSize, &QComboBox::activated, this, [=, this] { m_state->setToastTextSize(rawOf(m_textSize)); });
    connect(m_state.get(), &TimersPreferencesState::valuesChanged, this, &TimersPreferencesView::showValues);
    connect(m_state.get(), &TimersPreferencesState::uploadFinished, this, [this](const QString& error) {
        m_uploadStatus->setText(error.isEmpty()
                ? QString()
                : QStringLiteral(
                    "Your timer settings are saved on this computer but could not be saved to your "
                    "account; the next change tries again."));
        m_uploadStatus->setVisible(!error.isEmpty());
    });
    showValues();
}

TimersPreferencesView::~TimersPreferencesView() = default;

void TimersPreferencesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_state->appear();
}

void TimersPreferencesView::showValues()
{
    const TimerPreferenceValues& values = m_state->values();
    {
        const QSignalBlocker quiet(m_use);
        m_use->setChecked(values.usePomodoroTimer);
    }
    {
        const QSignalBlocker quiet(m_toastEnabled);
        m_toastEnabled->setChecked(values.toastEnabled);
    }
    setMinutes(m_work, values.workDuration, LongestWork);
    setMinutes(m_break, values.breakDuration, LongestBreak);
    m_pomodoroControls->setVisible(values.usePomodoroTimer);
    for (QWidget* field : { static_cast<QWidget*>(m_background), static_cast<QWidget*>(m_text),
             static_cast<QWidget*>(m_position), static_cast<QWidget*>(m_size),
             static_cast<QWidget*>(m_textSize) })
        m_form->setRowVisible(field, values.toastEnabled);
    m_form->setRowVisible(m_form->rowCount() - 1, values.toastEnabled);
    const QColor background = values.toast.shownBackgroundColor();
    const QColor text = values.toast.shownTextColor();
    showColor(m_background, background);
    showColor(m_text, text);
    select(m_position, values.toast.position);
    select(m_size, values.toast.size);
    select(m_textSize, values.toast.textSize);
    m_preview->setLook(values.toast, QStringLiteral("Time for a Break!"),
        QStringLiteral("You've worked for %1 minutes.").arg(values.workDuration));
}

QCoro::Task<void> TimersPreferencesView::pickColor(ToastColor which)
{
    const bool background = which == ToastColor::Background;
    QPointer<TimersPreferencesView> self(this);
    const PomodoroToastLook& look = m_state->values().toast;
    const QColor initial = background ? look.shownBackgroundColor() : look.shownTextColor();
    const QString title = background ? QStringLiteral("Background Color") : QStringLiteral("Text Color");
    const std::optional<QColor> picked = co_await m_env.prompter.pickColor(this, initial, title);
    if (!self || !picked)
        co_return;
    // Only red, green and blue are kept; the opacity a picker offers is not.
    const QString hex = QStringLiteral("#") + ColorNames::hexString(*picked);
    if (background)
        m_state->setToastBackgroundColor(hex);
    else
        m_state->setToastTextColor(hex);
}
