#include "PomodoroToast.h"

#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TimerSymbols.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Timers/State/PomodoroToastLook.h"
#include "Veyrune/Timers/State/TimerManager.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// The rounded card in the toast's background colour.
class Card : public QWidget
{
public:
    using QWidget::QWidget;
    void setFill(const QColor& fill)
    {
        m_fill = fill;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    QColor m_fill;
};

// One of the toast's two answers, in the toast's own colours: its words on a
// patch of the text colour, or in the text colour inside an outline of it;
// 12 points of room at the sides and 6 above and below, corners of 8.
class ChoiceButton : public QPushButton
{
public:
    enum class Face { filled, outlined };

    ChoiceButton(const QString& text, Face face, QWidget* parent)
        : QPushButton(text, parent)
        , m_face(face)
    { }

    void setColors(const QColor& ink, const QColor& ground)
    {
        m_ink = ink;
        m_ground = ground;
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics = fontMetrics();
        return { metrics.horizontalAdvance(text()) + 24, metrics.height() + 12 };
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Pressed, it dims as a plain button does.
        painter.setOpacity(isDown() ? 0.7 : 1.0);
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool filled = m_face == Face::filled;
        painter.setPen(filled ? QPen(Qt::NoPen) : QPen(m_ink, 1));
        painter.setBrush(filled ? QBrush(m_ink) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(shape, 8, 8);
        painter.setPen(filled ? m_ground : m_ink);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    Face m_face;
    QColor m_ink;
    QColor m_ground;
};

} // namespace

PomodoroToast::PomodoroToast(UserDefaults& defaults, AppNotices& center, QWidget* parent)
    : QWidget(parent)
    , m_defaults(defaults)
    , m_center(center)
    , m_card(new Card(this))
    , m_icon(new QLabel(m_card))
    , m_title(new QLabel(m_card))
    , m_message(new QLabel(m_card))
    , m_close(new QToolButton(m_card))
    , m_startBreak(new ChoiceButton(QStringLiteral("Start Break"), ChoiceButton::Face::filled, m_card))
    , m_snooze(new ChoiceButton(QStringLiteral("Wait 5 minutes"), ChoiceButton::Face::outlined, m_card))
{
    setObjectName(QStringLiteral("pomodoroToast"));
    setAccessibleName(QStringLiteral("Pomodoro"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_card->setObjectName(QStringLiteral("pomodoroToastCard"));
    m_title->setObjectName(QStringLiteral("pomodoroToastTitle"));
    m_message->setObjectName(QStringLiteral("pomodoroToastMessage"));
    m_close->setObjectName(QStringLiteral("closeToastButton"));
    m_startBreak->setObjectName(QStringLiteral("startBreakButton"));
    m_snooze->setObjectName(QStringLiteral("snoozeButton"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    for (QLabel* label : { m_title, m_message })
        label->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(m_icon);
    header->addWidget(m_title, 1);
    header->addWidget(m_close);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(m_startBreak);
    buttons->addWidget(m_snooze);
    buttons->addStretch();
    auto* column = new QVBoxLayout(m_card);
    column->setSpacing(8);
    column->addLayout(header);
    column->addWidget(m_message);
    column->addSpacing(4);
    column->addLayout(buttons);

    auto* shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setColor(ThemeColors::shade(0.3));
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 5);
    m_card->setGraphicsEffect(shadow);
    m_card->setMinimumWidth(MinimumWidth);
    m_card->setMaximumWidth(MaximumWidth);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(Shadow);
    frame->addWidget(m_card);

    connect(m_close, &QToolButton::clicked, this, &PomodoroToast::dismissed);
    connect(m_startBreak, &QPushButton::clicked, this, [this] { answer(&AppNotices::breakRequested); });
    connect(m_snooze, &QPushButton::clicked, this, [this] { answer(&AppNotices::breakSnoozed); });
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key.startsWith(QLatin1String("profile.pomodoroToast")))
            applyLook();
    });
    applyLook();
}

void PomodoroToast::setTitle(const QString& title)
{
    m_title->setText(title);
}

void PomodoroToast::setMessage(const QString& message)
{
    m_message->setText(message);
}

Qt::Alignment PomodoroToast::alignment() const
{
    return PomodoroToastLook::read(m_defaults).alignment();
}

bool PomodoroToast::slidesFromTop() const
{
    return PomodoroToastLook::read(m_defaults).slidesFromTop();
}

void PomodoroToast::answer(void (AppNotices::*choice)())
{
    Q_EMIT dismissed();
    Q_EMIT(m_center.*choice)();
}

void PomodoroToast::applyLook()
{
    const PomodoroToastLook look = PomodoroToastLook::read(m_defaults);
    m_background = look.shownBackgroundColor();
    m_text = look.shownTextColor();
    const int margin = look.innerMargin();
    m_card->layout()->setContentsMargins(margin, margin, margin, margin);
    static_cast<Card*>(m_card)->setFill(m_background);

    const QFont titleFont = TextStyle::font(look.titleStyle(), QFont::DemiBold);
    m_title->setFont(titleFont);
    m_message->setFont(TextStyle::font(look.messageStyle()));
    const QColor message = withAlpha(m_text, 0.9f);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, m_text);
    m_title->setPalette(palette);
    palette.setColor(QPalette::WindowText, message);
    m_message->setPalette(palette);

    const int iconSize = QFontMetrics(titleFont).height();
    m_icon->setPixmap(
        TimerSymbols::pixmap(TimerSymbols::Symbol::Leaf, m_text, iconSize, devicePixelRatioF()));
    m_close->setIcon(TimerSymbols::icon(TimerSymbols::Symbol::CloseCircle, withAlpha(m_text, 0.7f)));
    m_close->setIconSize(QSize(iconSize, iconSize));

    const QFont buttonFont = TextStyle::font(TextStyle::Size::Subheadline, QFont::Medium);
    m_startBreak->setFont(buttonFont);
    m_snooze->setFont(buttonFont);
    for (QPushButton* button : { m_startBreak, m_snooze })
        static_cast<ChoiceButton*>(button)->setColors(m_text, m_background);
    update();
}
