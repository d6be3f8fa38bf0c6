#include "ScheduleOverlay.h"

#include "RingSpinner.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ScheduleOverlay::ScheduleOverlay(MainWindowState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_spinner(new RingSpinner(36, -24, ThemeColors::waitingSpinner(), this))
    , m_headline(new QLabel(this))
    , m_countdown(new QLabel(this))
{
    setObjectName(QStringLiteral("scheduleOverlay"));
    setAccessibleName(QStringLiteral("Please wait"));
    m_spinner->setFixedSize(200, 200);
    for (QLabel* label : { m_headline, m_countdown }) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        QPalette white = label->palette();
        white.setColor(QPalette::WindowText, ThemeColors::onFill());
        label->setPalette(white);
    }
    m_headline->setObjectName(QStringLiteral("overlayHeadline"));
    TextStyle::setSize(*m_headline, TextStyle::Size::Headline);
    m_countdown->setObjectName(QStringLiteral("overlayCountdown"));
    m_countdown->setFont(TextStyle::font(TextStyle::Size::Title2, QFont::Bold, m_countdown->font()));
    TextStyle::keepDigitsOfOneWidth(*m_countdown);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(16);
    layout->addStretch(1);
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addWidget(m_headline);
    layout->addWidget(m_countdown);
    layout->addStretch(1);

    if (parent)
        parent->installEventFilter(this);
    connect(&m_state.cover(), &WindowCover::changed, this, &ScheduleOverlay::follow);
    follow();
}

QString ScheduleOverlay::headline() const
{
    return m_headline->text();
}

QString ScheduleOverlay::countdown() const
{
    return m_countdown->isVisible() ? m_countdown->text() : QString();
}

void ScheduleOverlay::follow()
{
    const auto overlay = m_state.cover().shown();
    if (!overlay) {
        hide();
        return;
    }
    if (overlay->signingOut) {
        m_headline->setText(QStringLiteral("One moment while we check for unsaved events"));
        // The sign-out line keeps further in from the sides.
        m_headline->setContentsMargins(32, 0, 32, 0);
        m_countdown->hide();
    } else {
        m_headline->setText(QStringLiteral("Please wait a moment while we build your schedule"));
        m_headline->setContentsMargins(0, 0, 0, 0);
        m_countdown->setText(QStringLiteral("Estimated time: %1 seconds").arg(overlay->secondsLeft));
        m_countdown->show();
    }
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
}

bool ScheduleOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ScheduleOverlay::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ThemeColors::backdrop());
}
