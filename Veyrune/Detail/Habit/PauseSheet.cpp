#include "PauseSheet.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* heading(const QString& text, QWidget* parent, TextStyle::Size size = TextStyle::Size::Body)
{
    auto* label = new QLabel(text, parent);
    TextStyle::setSize(*label, size, QFont::Bold);
    return label;
}

} // namespace

PauseSheet::PauseSheet(QWidget* parent)
    : QDialog(parent)
    , m_reason(new QPlainTextEdit(this))
    , m_resume(new ToggleSwitch(this))
    , m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("pauseSheet"));
    setWindowTitle(QStringLiteral("Pause Habit"));
    setAccessibleName(windowTitle());
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(380);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(heading(QStringLiteral("Pause Habit"), this, TextStyle::Size::Title2));
    layout->addWidget(
        SectionLook::secondaryLabel(QStringLiteral("Take a break from tracking this habit"), this));
    layout->addWidget(heading(QStringLiteral("Reason (Optional)"), this));
    m_reason->setObjectName(QStringLiteral("pauseReason"));
    m_reason->setAccessibleName(QStringLiteral("Reason (Optional)"));
    m_reason->setPlaceholderText(QStringLiteral("Why are you pausing?"));
    m_reason->setTabChangesFocus(true);
    m_reason->setFixedHeight(90);
    layout->addWidget(m_reason);
    layout->addWidget(heading(QStringLiteral("Resume Date"), this));
    auto* resumeRow = new QHBoxLayout;
    auto* resumeLabel = new QLabel(QStringLiteral("Set resume date"), this);
    resumeRow->addWidget(resumeLabel, 1);
    m_resume->setObjectName(QStringLiteral("pauseResumeSwitch"));
    m_resume->setText(QStringLiteral("Set resume date"));
    resumeRow->addWidget(m_resume);
    layout->addLayout(resumeRow);
    m_calendar->setObjectName(QStringLiteral("pauseResumeCalendar"));
    m_calendar->setAccessibleName(QStringLiteral("Resume on"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->hide();
    layout->addWidget(m_calendar);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("pauseCancel"));
    auto* pause = new QPushButton(QStringLiteral("Pause Habit"), this);
    pause->setObjectName(QStringLiteral("pauseConfirm"));
    pause->setDefault(true);
    ButtonLook::setFilled(*pause, SectionLook::named(QStringLiteral("red")), ButtonLook::Shape::capsule);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(pause);
    layout->addLayout(buttons);

    connect(m_resume, &ToggleSwitch::toggled, this, &PauseSheet::setResumeShown);
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& day) {
        m_until = LocalCalendar::at(
            day, m_until ? m_until->toLocalTime().time() : Clock::now().toLocalTime().time());
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pause, &QPushButton::clicked, this, [this] {
        Q_EMIT pauseRequested(reason(), m_until);
        accept();
    });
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
    m_calendar->setVisible(shown);
    adjustSize();
}
