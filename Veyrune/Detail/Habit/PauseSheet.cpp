#include "PauseSheet.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/FocusTextBox.h"
#include "Veyrune/Theme/MonthCalendar.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* heading(const QString& text, QWidget* parent, TextStyle::Size size = TextStyle::Size::Headline)
{
    auto* label = new QLabel(text, parent);
    TextStyle::setSize(*label, size, size == TextStyle::Size::Headline ? QFont::DemiBold : QFont::Bold);
    return label;
}

} // namespace

PauseSheet::PauseSheet(ThemeManager& theme, QWidget* parent)
    : QDialog(parent)
    , m_theme(theme)
    , m_reason(nullptr)
    , m_resume(new ToggleSwitch(this))
    , m_calendar(new MonthCalendar(QStringLiteral("Resume on"), this))
{
    setObjectName(QStringLiteral("pauseSheet"));
    setWindowTitle(QStringLiteral("Pause Habit"));
    setAccessibleName(windowTitle());
    setWindowModality(Qt::WindowModal);
    setFixedSize(450, 550);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(20);

    auto* header = new QHBoxLayout;
    header->addWidget(heading(QStringLiteral("Pause Habit"), this, TextStyle::Size::Title2));
    header->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("pauseCancel"));
    ButtonLook::setCard(*cancel, ButtonLook::Shape::capsule);
    header->addWidget(cancel);
    layout->addLayout(header);
    layout->addWidget(Divider::line(this));

    // The form scrolls when the calendar opens, so the sheet keeps its size and its button in view.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pauseForm"));
    ScrollPage::dress(*scroll, QStringLiteral("Pause details"));
    scroll->setWidgetResizable(true);
    auto* form = new QWidget(scroll);
    auto* fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(16);
    auto* subtitle
        = SectionLook::secondaryLabel(QStringLiteral("Take a break from tracking this habit"), form);
    TextStyle::setSize(*subtitle, TextStyle::Size::Subheadline);
    fields->addWidget(subtitle);
    fields->addWidget(heading(QStringLiteral("Reason (Optional)"), form));
    // The reason is written in the program's focus box: rounded, its fill
    // and glow following the focus as the quick log's note does.
    auto* box = new FocusTextBox(theme, QStringLiteral("Why are you pausing?"), form);
    box->setObjectName(QStringLiteral("pauseReasonBox"));
    box->setEasedFill();
    m_reason = box->editor();
    m_reason->setObjectName(QStringLiteral("pauseReason"));
    m_reason->setAccessibleName(QStringLiteral("Reason (Optional)"));
    m_reason->setTabChangesFocus(true);
    box->setFixedHeight(90);
    fields->addWidget(box);
    fields->addWidget(&TextCap::hold(*m_reason, QLatin1StringView("paused_reason")).note());
    QLabel* resumeHeading = heading(QStringLiteral("Resume Date"), form);
    resumeHeading->setContentsMargins(0, 8, 0, 0);
    fields->addWidget(resumeHeading);
    auto* resumeRow = new QHBoxLayout;
    auto* resumeLabel = new QLabel(QStringLiteral("Set resume date"), form);
    resumeRow->addWidget(resumeLabel, 1);
    m_resume->setParent(form);
    m_resume->setObjectName(QStringLiteral("pauseResumeSwitch"));
    m_resume->setText(QStringLiteral("Set resume date"));
    resumeRow->addWidget(m_resume);
    fields->addLayout(resumeRow);
    m_resumeOn = new QWidget(form);
    auto* resumeOn = new QVBoxLayout(m_resumeOn);
    resumeOn->setContentsMargins(0, 8, 0, 0);
    auto* resumeOnLabel = new QLabel(QStringLiteral("Resume on"), m_resumeOn);
    resumeOn->addWidget(resumeOnLabel);
    m_calendar->setParent(m_resumeOn);
    m_calendar->setObjectName(QStringLiteral("pauseResumeCalendar"));
    resumeOnLabel->setBuddy(m_calendar);
    resumeOn->addWidget(m_calendar);
    m_resumeOn->hide();
    fields->addWidget(m_resumeOn);
    fields->addStretch(1);
    scroll->setWidget(form);
    layout->addWidget(scroll, 1);

    auto* pause = new QPushButton(QStringLiteral("Pause Habit"), this);
    pause->setObjectName(QStringLiteral("pauseConfirm"));
    pause->setDefault(true);
    ButtonLook::setFilled(*pause, SectionLook::named(QStringLiteral("red")), ButtonLook::Shape::rounded);
    pause->setMinimumHeight(pause->sizeHint().height() + 12);
    layout->addWidget(pause);

    tintWithAccent();
    connect(&theme, &ThemeManager::themeChanged, this, &PauseSheet::tintWithAccent);
    connect(m_resume, &ToggleSwitch::toggled, this, &PauseSheet::setResumeShown);
    // The day marked chosen, whether clicked or walked to with the keys: the
    // calendar marks a day the arrow keys reach without a click.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        if (!m_resume->isChecked())
            return;
        m_until = LocalCalendar::at(m_calendar->selectedDate(),
            m_until ? m_until->toLocalTime().time() : Clock::now().toLocalTime().time());
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        reject();
    });
    connect(pause, &QPushButton::clicked, this, [this] {
        Q_EMIT pauseRequested(reason(), m_until);
        accept();
    });
}

void PauseSheet::fill(const QString& reason, const std::optional<QDateTime>& until)
{
    m_reason->setPlainText(reason);
    m_resume->setChecked(until.has_value());
    m_until = until;
    if (until)
        m_calendar->setSelectedDate(until->toLocalTime().date());
}

QString PauseSheet::reason() const
{
    return m_reason->toPlainText();
}

void PauseSheet::setResumeShown(bool shown)
{
    m_until = shown ? std::optional(Clock::now()) : std::nullopt;
    if (shown) {
        const QDate today = Clock::now().toLocalTime().date();
        m_calendar->setMinimumDate(today);
        m_calendar->setSelectedDate(today);
    }
    m_resumeOn->setVisible(shown);
}

// The switch and the calendar's chosen day in the theme's accent.
void PauseSheet::tintWithAccent()
{
    const QColor accent = VeyruneThemes::accentColor(m_theme.theme(), palette());
    m_resume->setTint(accent);
    QPalette calendar = m_calendar->palette();
    calendar.setColor(QPalette::Highlight, accent);
    m_calendar->setPalette(calendar);
}
